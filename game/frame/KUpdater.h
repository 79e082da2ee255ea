#pragma once
// KUpdater: a base component for logic that must keep its pace when the frame
// rate drops. Each frame it runs its single-step operation once, twice or
// three times, by the frame time, and drives a tree of child updaters in the
// same rhythm. Derived classes override the slots; all do nothing here.
//
// Step count from the frame time dt (fps = 1 / dt):
//   fps >= 17.5: 1 step    11 <= fps < 17.5: 2 steps    fps < 11: 3 steps
// so 60 fps runs 1, 15 fps runs 2 and 10 fps runs 3 steps a frame.
//
// Frame update (Update), skipped while b_self_update is false or any global
// lock is held:
//   UpdatePrev       self, then each child (in key order)
//   UpdateOne x n    self, then each child, n times
//   UpdateLast       self, then each child
// measured under "k update" when PerfChecker has that name enabled.
// Late update (LateUpdate), every frame whatever the flag and the lock:
//   LateUpdateOne x n, then LateUpdateLast, self then each child.
//
// A child is reached only through its parent; a child's own children only if
// the child's overrides forward to them. An updater driven by a parent sets
// b_self_update to false, or its frame slots would run twice.
//
// The lock (SetSysLock) is a depth shared by every updater: each lock needs
// its own release, and releases beyond the last lock are ignored.
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace game {

class KUpdater : public engine::Component {
  public:
    static constexpr const char* kPerfName = "k update";

    static void SetSysLock(bool b);
    static int SysLockCount() { return syslock_cnt; }
    // Steps for a frame of dt seconds; GetCallCount uses this frame's time.
    static int CallCountFor(float dt);
    static int GetCallCount();

    void AddChild(const std::string& key, KUpdater* child);
    void RemoveChild(const std::string& key);
    // Calls f_upd GetCallCount() times and remembers the count.
    template <class F>
    void CallUpdate(F&& f_upd) {
        const int n = GetCallCount();
        for (int i = 0; i < n; ++i) f_upd();
        last_update_num = n;
    }

    void Update() override;
    void LateUpdate() override;

    // ---- slots -----------------------------------------------------------------------
    virtual void UpdatePrev() {}
    virtual void UpdateOne() {}
    virtual void UpdateLast() {}
    virtual void LateUpdateOne() {}
    virtual void LateUpdateLast() {}

    int last_update_num = -1;
    bool b_self_update = true;
    std::map<std::string, engine::Handle<KUpdater>> children;

  private:
    template <class Slot>
    void SelfThenChildren(Slot slot);
    inline static int syslock_cnt = 0;
};

}  // namespace game
