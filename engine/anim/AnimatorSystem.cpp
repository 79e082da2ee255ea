/*
 * Holds handles to registered animators and, each PostUpdate, drops dead ones and advances the
 * rest by the time step their update mode selects.
 */
#include "engine/anim/AnimatorSystem.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"

namespace engine {

void AnimatorSystem::Register(Animator* animator) {
    if (!animator) return;
    // A repeat registration keeps its first place and can't make an animator advance twice a
    // frame.
    for (auto& h : animators_)
        if (h.Get() == animator) return;
    animators_.emplace_back(animator);
}

void AnimatorSystem::Unregister(Animator* animator) {
    std::erase_if(animators_, [&](const Handle<Animator>& h) { return h.Get() == animator; });
}

void AnimatorSystem::PostUpdate() {
    std::erase_if(animators_, [](const Handle<Animator>& h) { return !h; });
    // Event handlers may enable, disable or destroy animators: walk a snapshot.
    std::vector<Handle<Animator>> snapshot = animators_;
    for (auto& h : snapshot) {
        Animator* a = h.Get();
        // Checked per turn, since an earlier animator's handler may have destroyed or disabled
        // this one.
        if (!a || !a->IsActiveAndEnabled()) continue;
        float dt = 0;
        switch (a->UpdateMode()) {
            case AnimatorUpdateMode::Normal:
                dt = Time::DeltaTime();
                break;
            case AnimatorUpdateMode::UnscaledTime:
                dt = Time::UnscaledDeltaTime();
                break;
            case AnimatorUpdateMode::Manual:
                // Continues the outer loop, so Advance isn't called here, not even with 0.
                continue;
        }
        // Caught per animator, so one that throws a std::exception doesn't stop those after it.
        try {
            a->Advance(dt);
        } catch (const std::exception& e) {
            Log::Exception("Animator on '" + a->GetNode()->Name() + "': " + e.what());
        }
    }
}

}  // namespace engine
