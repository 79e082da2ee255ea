/*
 * Runs a tree of updaters in a fixed rhythm. Update and LateUpdate take their step count from the
 * same frame time. SelfThenChildren passes each slot over this updater and then its children.
 */
#include "game/frame/KUpdater.h"

#include "engine/core/Time.h"
#include "game/frame/PerfChecker.h"

namespace game {

void KUpdater::SetSysLock(bool b) {
    if (b)
        ++syslock_cnt;
    else if (syslock_cnt > 0)
        --syslock_cnt;
}

int KUpdater::CallCountFor(float dt) {
    // Levels of the original frame-rate ladder; only their halves are used.
    const float fps = dt > 0.0f ? 1.0f / dt : 1e9f;
    int level = 1;
    if (fps < 11.0f)
        level = 6;
    else if (fps < 13.5f)
        level = 5;
    else if (fps < 17.5f)
        level = 4;
    else if (fps < 25.0f)
        level = 3;
    else if (fps < 45.0f)
        level = 2;
    // Integer halving merges levels: 20 fps is level 3 and gives 1 step, 12 fps is level 5 and
    // gives 2. A dt of zero counts as very fast, so 1 step.
    return level >= 2 ? level / 2 : 1;
}

int KUpdater::GetCallCount() {
    return CallCountFor(engine::Time::DeltaTime());
}

void KUpdater::AddChild(const std::string& key, KUpdater* child) {
    children[key] = engine::Handle<KUpdater>(child);
}

void KUpdater::RemoveChild(const std::string& key) {
    children.erase(key);
}

template <class Slot>
void KUpdater::SelfThenChildren(Slot slot) {
    (this->*slot)();
    // Destroyed children read null and are skipped; a slot must not remove the child being
    // visited, as that would invalidate the loop's iterator.
    for (auto& [key, child] : children)
        if (child) (child.Get()->*slot)();
}

void KUpdater::Update() {
    if (!b_self_update || syslock_cnt > 0) return;
    auto recorder = PerfChecker::CreateRecorder(kPerfName);
    recorder->Start();
    SelfThenChildren(&KUpdater::UpdatePrev);
    const int n = GetCallCount();
    for (int i = 0; i < n; ++i) SelfThenChildren(&KUpdater::UpdateOne);
    last_update_num = n;
    SelfThenChildren(&KUpdater::UpdateLast);
    recorder->End();
}

void KUpdater::LateUpdate() {
    const int n = GetCallCount();
    for (int i = 0; i < n; ++i) SelfThenChildren(&KUpdater::LateUpdateOne);
    SelfThenChildren(&KUpdater::LateUpdateLast);
}

}  // namespace game
