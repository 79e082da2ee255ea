/*
 * Keeps each component's lifecycle flags in step with its node and its own enabled switch. Changes
 * go through one sync, which compares the wanted state with the live one and runs the hooks for
 * the difference; Start waits for a separate call. Coroutines are handed to the scene's runner
 * with the component as owner.
 */
#include "engine/core/Component.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

// A hook that throws is logged and the frame goes on: one faulty component
// costs its own behaviour for that frame, not the player's game.
template <class F>
void Guarded(const char* hook, Component* c, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Exception(std::string(hook) + " on '" + c->GetNode()->Name() + "': " + e.what());
    }
}

}  // namespace

Scene* Component::GetScene() const {
    return node_ ? node_->GetScene() : nullptr;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    SyncLifecycle();
}

void Component::SyncLifecycle() {
    if (destroyed_ || !node_) return;
    if (node_->ActiveInHierarchy() && !awoken_) {
        // Flags are set before their hooks, so a hook that re-enters this sync doesn't run twice.
        awoken_ = true;
        Guarded("Awake", this, [&] { Awake(); });
        // Awake may have destroyed the component; it may also have changed the enabled state,
        // which is therefore read afterwards.
        if (destroyed_) return;
    }
    bool want = enabled_ && node_->ActiveInHierarchy();
    if (want != live_)
        if (Scene* s = GetScene()) s->TreeChanged();
    if (want && !live_) {
        live_ = true;
        Guarded("OnEnable", this, [&] { OnEnable(); });
    } else if (!want && live_) {
        live_ = false;
        // Coroutines end before OnDisable, and with live_ already false that hook can't start new
        // ones.
        if (Scene* s = GetScene()) s->Coroutines().StopOwnedBy(this);
        Guarded("OnDisable", this, [&] { OnDisable(); });
    }
}

void Component::RunStartIfDue() {
    // Until the component is live Start stays due, and it isn't retried if it throws.
    if (started_ || !live_) return;
    started_ = true;
    Guarded("Start", this, [&] { Start(); });
}

CoroutineHandle Component::StartCoroutine(Coroutine coroutine) {
    Scene* s = GetScene();
    if (!s || !live_) {
        Log::Error("StartCoroutine: '" + (node_ ? node_->Name() : std::string("?")) +
                   "' is not active, so the coroutine can't run");
        return {};
    }
    return s->Coroutines().Start(this, std::move(coroutine));
}

void Component::StopCoroutine(const CoroutineHandle& handle) {
    if (Scene* s = GetScene()) s->Coroutines().Stop(handle);
}

void Component::StopAllCoroutines() {
    if (Scene* s = GetScene()) s->Coroutines().StopOwnedBy(this);
}

}  // namespace engine
