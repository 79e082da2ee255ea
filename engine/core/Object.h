#pragma once
// Identity of everything a handle can point at (nodes and components).
//
// Each object owns a small shared anchor that points back at it. Handles keep
// the anchor alive, not the object; when the object is destroyed the anchor's
// pointer is cleared, so every handle reads null from then on. A copy of an
// object is a new identity with a new anchor.
#include <memory>

namespace engine {

class Object;

struct Anchor {
    Object* object = nullptr;
};

class Object {
  public:
    Object() : anchor_(std::make_shared<Anchor>(Anchor{this})) {}
    Object(const Object&) : Object() {}
    Object& operator=(const Object&) { return *this; }  // identity is never assigned
    virtual ~Object() { anchor_->object = nullptr; }

    // False once the object has been destroyed (its memory may still be held
    // until the end of the frame).
    bool IsAlive() const { return anchor_->object != nullptr; }
    const std::shared_ptr<Anchor>& GetAnchor() const { return anchor_; }

  protected:
    // Called by destruction: every handle to this object reads null from now on.
    void Invalidate() { anchor_->object = nullptr; }

  private:
    std::shared_ptr<Anchor> anchor_;
};

}  // namespace engine
