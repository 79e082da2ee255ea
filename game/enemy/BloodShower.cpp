/*
 * Sprays blood by reusing a fixed set of child nodes, so nothing is created while it runs. Init
 * builds blood_list, and from StartShower on each index into it sits in either free_list or
 * use_list. Update waits out the delay, moves one index from free to used, then advances the used
 * drops and returns the expired ones.
 */
#include "game/enemy/BloodShower.h"

#include <variant>

#include "engine/core/Random.h"

namespace game {

void BloodShower::Init() {
    blood_list.clear();
    use_list.clear();
    free_list.clear();
    for (int i = 0; i < GetNode()->ChildCount(); ++i) {
        engine::Node* drop = GetNode()->GetChild(i);
        drop->SetActive(false);
        ELEM e;
        e.t = drop;
        blood_list.push_back(e);
    }
    isInit = true;
    isStarted = false;
}

void BloodShower::StartShower(float delay) {
    // The pool is collected here if Init has not run yet, so callers need not order the two.
    if (!isInit) Init();
    if (isStarted) return;
    wait_sec = delay;
    def_vec = {0.0f, 1.0f, 0.0f};
    use_list.clear();
    free_list.clear();
    for (size_t i = 0; i < blood_list.size(); ++i) {
        ELEM& e = blood_list[i];
        e.f = 0.0f;
        if (engine::Node* n = e.t.Get()) {
            n->SetLocalPose(glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
            n->SetLocalScale(glm::vec3(kStartSize));
            n->SetActive(false);
        }
        free_list.push_back(i);
    }
    isStarted = true;
}

bool BloodShower::ReceiveMessage(std::string_view name, const engine::MessageArg& arg) {
    if (name != "StartShower") return false;
    const float* delay = std::get_if<float>(&arg);
    StartShower(delay ? *delay : 0.0f);
    return true;
}

void BloodShower::Update() {
    if (!isStarted) return;
    // A delay of 0.5 takes about 30 updates; with 0 the first drop leaves on the next update.
    if (wait_sec > 0.0f) {
        wait_sec -= kFrame;
        return;
    }
    engine::Random& random = engine::Random::Global();
    if (!free_list.empty()) {
        const size_t i = free_list.front();
        free_list.erase(free_list.begin());
        ELEM& e = blood_list[i];
        // With def_vec pointing up, the sideways part of at most 1.5 tilts a drop up to about 56
        // degrees from vertical. The y of 1 also keeps the vector from being zero, which normalize
        // can't handle.
        e.v =
            glm::normalize(glm::vec3(def_vec.x + random.Range(-1.5f, 1.5f), def_vec.y, def_vec.z));
        e.base_speed = random.Range(15.0f, 30.0f);
        e.base_size = random.Range(0.1f, 0.3f);
        e.f = 0.0f;
        if (engine::Node* n = e.t.Get()) {
            n->SetLocalPosition(glm::vec3(0.0f));
            n->SetActive(true);
        }
        use_list.push_back(i);
    }
    for (size_t k = 0; k < use_list.size();) {
        ELEM& e = blood_list[use_list[k]];
        if (engine::Node* n = e.t.Get()) {
            // The launch speed fades linearly with f: at base_speed 30 a drop moves 0.5 in its
            // first frame and 0.25 at f = 0.5. The extra kFrame taken off y is a constant sink
            // that does not fade.
            const float step = (1.0f - e.f) * e.base_speed * kFrame;
            n->SetLocalPosition(n->LocalPosition() +
                                glm::vec3(step * e.v.x, step * e.v.y - kFrame, step * e.v.z));
            n->SetLocalScale(glm::vec3((1.0f - e.f) * e.base_size + e.f * e.base_size * 0.1f));
        }
        e.f += kFrame;
        if (e.f > kLife) {
            if (engine::Node* n = e.t.Get()) n->SetActive(false);
            free_list.push_back(use_list[k]);
            // Erasing by position keeps the remaining drops in launch order.
            use_list.erase(use_list.begin() + long(k));
            continue;  // the next drop takes its index
        }
        ++k;
    }
}

}  // namespace game
