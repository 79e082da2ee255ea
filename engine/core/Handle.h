#pragma once
// Weak references between objects: Handle<T> reads null once its target is
// destroyed. Nothing in the engine or the game keeps a raw pointer to another
// node or component across frames; it keeps a Handle.
//
// Instantiate remaps handles that point inside the copied subtree to the
// copies. It does so without help from the components: while a copy is being
// made, every handle constructed or assigned is tracked, and once the whole
// subtree exists the tracked handles are pointed at the new anchors.
#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

class HandleBase;

// Active only inside Instantiate, on the main thread.
class CloneTracking {
  public:
    static bool Active();
    static void Track(HandleBase* handle);
    static void Untrack(HandleBase* handle);
};

class HandleBase {
  public:
    HandleBase() = default;
    explicit HandleBase(std::shared_ptr<Anchor> anchor) : anchor_(std::move(anchor)) { Track(); }
    HandleBase(const HandleBase& other) : anchor_(other.anchor_) { Track(); }
    HandleBase(HandleBase&& other) noexcept : anchor_(std::move(other.anchor_)) { Track(); }
    HandleBase& operator=(const HandleBase& other) {
        anchor_ = other.anchor_;
        Track();
        return *this;
    }
    HandleBase& operator=(HandleBase&& other) noexcept {
        anchor_ = std::move(other.anchor_);
        Track();
        return *this;
    }
    ~HandleBase() {
        if (CloneTracking::Active()) CloneTracking::Untrack(this);
    }

    Object* GetObject() const { return anchor_ ? anchor_->object : nullptr; }
    const std::shared_ptr<Anchor>& GetAnchor() const { return anchor_; }
    void Reset() { anchor_.reset(); }

    // Used by Instantiate's remapping only.
    void RebindAnchor(std::shared_ptr<Anchor> anchor) { anchor_ = std::move(anchor); }

  private:
    void Track() {
        if (anchor_ && CloneTracking::Active()) CloneTracking::Track(this);
    }
    std::shared_ptr<Anchor> anchor_;
};

template <class T>
class Handle : public HandleBase {
  public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) : HandleBase(object ? AnchorOf(object) : nullptr) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : HandleBase(other) {}

    T* Get() const { return static_cast<T*>(GetObject()); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Handle& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const Handle& a, const T* b) { return a.Get() == b; }

  private:
    static std::shared_ptr<Anchor> AnchorOf(T* object) {
        return static_cast<const Object*>(object)->GetAnchor();
    }
};

// Downcasting a handle: null when the target is gone or of another type.
template <class T, class U>
Handle<T> HandleCast(const Handle<U>& handle) {
    return Handle<T>(dynamic_cast<T*>(handle.Get()));
}

}  // namespace engine
