/*
 * Lays out the root canvases, then answers pointer and name queries from that layout. UpdateLayout
 * sorts the roots back to front into laidOut_, and RaycastAll walks that list in reverse to get
 * hits front to back. SelectableAt climbs from the first hit to a widget, which PreUpdate holds in
 * pressed_ from press to release. Queries redo the layout themselves, so one frame can run it
 * several times and the stamp changes with each run.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Input.h"
#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/TapResolver.h"
#include "engine/render/DrawFrame.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiRenderer.h"

namespace engine {
namespace {

// Sibling indices from the scene root: compares nodes in tree order.
std::vector<int> TreeKey(Node* node) {
    std::vector<int> key;
    // The root has no parent and adds no index. Keys compare element by element, so {0, 2} comes
    // before {1}, and a parent's key {1} before its child's {1, 0}.
    for (Node* n = node; n && n->Parent(); n = n->Parent()) key.push_back(n->SiblingIndex());
    std::reverse(key.begin(), key.end());
    return key;
}

void InstallHooks() {
    // The hooks are installed once per process and capture no EventSystem, so they stay valid when
    // scenes change.
    static bool installed = false;
    if (installed) return;
    installed = true;
    RegisterDrawPass("ui", 100,
                     [](SDL_Renderer* renderer, Scene& scene) { DrawCanvases(renderer, scene); });
    TapResolver::Set([](const std::string& name) -> std::optional<glm::vec2> {
        EventSystem* events = EventSystem::Current();
        return events ? events->FindNodeCenter(name) : std::nullopt;
    });
}

}  // namespace

EventSystem::EventSystem(Scene& scene) : scene_(scene) {
    InstallHooks();
}

EventSystem::~EventSystem() = default;

EventSystem* EventSystem::Current() {
    Scene* scene = SceneManager::Current();
    return scene ? scene->FindService<EventSystem>() : nullptr;
}

void EventSystem::RegisterCanvas(Canvas* canvas) {
    for (auto& c : canvases_)
        if (c.Get() == canvas) return;
    canvases_.push_back(canvas);
}

void EventSystem::UnregisterCanvas(Canvas* canvas) {
    // Handles whose canvas has died are dropped in the same pass.
    std::erase_if(canvases_, [&](const Handle<Canvas>& c) { return !c || c.Get() == canvas; });
}

void EventSystem::UpdateLayout() {
    // Dead handles must go first, because the loop below dereferences each one without a check.
    std::erase_if(canvases_, [](const Handle<Canvas>& c) { return !c; });
    struct Sorted {
        Canvas* canvas;
        std::vector<int> key;
    };
    std::vector<Sorted> roots;
    for (auto& h : canvases_) {
        Canvas* c = h.Get();
        if (c->IsActiveAndEnabled() && c->IsRootCanvas())
            roots.push_back({c, TreeKey(c->GetNode())});
    }
    std::stable_sort(roots.begin(), roots.end(), [](const Sorted& a, const Sorted& b) {
        if (a.canvas->sortingOrder != b.canvas->sortingOrder)
            return a.canvas->sortingOrder < b.canvas->sortingOrder;
        // Canvases on the same node have equal keys; the stable sort then keeps their registration
        // order.
        return a.key < b.key;
    });
    ++stamp_;
    // Zero is skipped when the counter wraps, so no layout ever runs with stamp 0.
    if (stamp_ == 0) stamp_ = 1;
    glm::vec2 screen{float(Screen::Width()), float(Screen::Height())};
    laidOut_.clear();
    for (auto& r : roots) {
        CanvasEntry entry{r.canvas, {}};
        UiLayout::LayoutCanvas(*r.canvas, screen, stamp_, entry.elements);
        laidOut_.push_back(std::move(entry));
    }
}

std::vector<RaycastResult> EventSystem::RaycastAll(glm::vec2 p) {
    UpdateLayout();
    std::vector<RaycastResult> hits;
    for (auto c = laidOut_.rbegin(); c != laidOut_.rend(); ++c) {
        if (!c->canvas) continue;
        // The index is signed so that the loop can end at -1, which is also its start when the
        // canvas has no elements.
        for (int i = int(c->elements.size()) - 1; i >= 0; --i) {
            const UiElement& e = c->elements[size_t(i)];
            Graphic* g = e.graphic.Get();
            if (!g || !e.blocksRaycasts || !g->raycastTarget || !g->IsActiveAndEnabled()) continue;
            if (g->IsRaycastHit(p)) hits.push_back({g, g->GetNode(), c->canvas->sortingOrder, i});
        }
    }
    return hits;
}

Selectable* EventSystem::SelectableAt(glm::vec2 p) {
    auto hits = RaycastAll(p);
    if (hits.empty()) return nullptr;
    // Only the front-most hit is followed. Inactive or disabled widgets are passed over and the
    // climb continues to the next parent.
    for (Node* n = hits.front().node.Get(); n; n = n->Parent())
        for (Selectable* s : n->GetComponents<Selectable>())
            if (s->IsActiveAndEnabled()) return s;
    return nullptr;
}

bool EventSystem::IsPointerOverUi(glm::vec2 p) {
    return !RaycastAll(p).empty();
}

void EventSystem::PreUpdate() {
    UpdateLayout();
    const glm::vec2 p = Input::PointerPosition();
    if (Input::GetPointerDown()) {
        pressed_ = SelectableAt(p);
        if (Selectable* s = pressed_.Get()) s->OnPointerDown(p);
        // The handle is read again because OnPointerDown may have destroyed the widget. One that
        // did not become pressed is dropped and gets no drag or release.
        if (Selectable* s = pressed_.Get(); s && !s->IsPressed()) pressed_.Reset();
    }
    if (Selectable* s = pressed_.Get(); s && Input::GetPointer()) s->OnDrag(p);
    if (Input::GetPointerUp()) {
        if (Selectable* s = pressed_.Get()) {
            bool over = SelectableAt(p) == s;
            // Cleared before the call, so code run by the release already sees Pressed() as null.
            pressed_.Reset();
            s->OnPointerUp(p, over);
        }
    }
}

std::optional<glm::vec2> EventSystem::FindNodeCenter(const std::string& name) {
    UpdateLayout();
    std::optional<glm::vec2> found;
    scene_.Walk([&](Node& n) {
        if (found) return false;
        if (!n.ActiveInHierarchy()) return false;
        if (n.Name() == name)
            if (auto* rt = n.GetComponent<RectTransform>();
                rt && rt->GetCanvas() && UiLayout::StampOf(*rt) == stamp_)
                found = rt->ScreenRect().Center();
        return !found;
    });
    return found;
}

}  // namespace engine
