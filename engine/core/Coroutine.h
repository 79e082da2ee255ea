#pragma once
// Coroutines: C++20 coroutines started by a component and resumed once per
// frame after Update, on the main thread, by the scene's scheduler. The model
// is a cooperative scheduler: a coroutine runs until it waits, and what it
// waits on is one condition that the scheduler polls each frame.
//
//   Coroutine Blink() {
//       while (true) {
//           co_await WaitSeconds(0.5f);
//           ...
//       }
//   }
//   StartCoroutine(Blink());
//
// Waits: NextFrame(), WaitSeconds(game seconds), WaitSecondsRealtime,
// WaitUntil(predicate), WaitWhile(predicate), and another Coroutine (started
// at once, waited on until it ends). Every wait lasts at least until the next
// frame. A coroutine ends when it returns or when its owner is disabled or
// destroyed; a member coroutine may therefore use `this` freely, but must not
// take reference parameters that outlive the call.
//
// Build with clang: GCC 12 destroys the temporaries of a co_await expression
// twice (a lambda's captured shared_ptr loses a reference it never had), so
// `co_await WaitUntil([r] { ... })` frees r under the coroutine. The configure
// step runs a probe of this and stops on a compiler with the fault; the build
// presets choose clang++.
#include <coroutine>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"

namespace engine {

class Component;
class CoroutineScheduler;

struct CoroutineState {
    bool done = false;
    std::function<bool()> ready;  // null: resume on the next frame
};

// What a coroutine waits on.
struct WaitCondition {
    std::function<bool()> ready;
};

WaitCondition NextFrame();
WaitCondition WaitSeconds(double seconds);
WaitCondition WaitSecondsRealtime(double seconds);
WaitCondition WaitUntil(std::function<bool()> predicate);
WaitCondition WaitWhile(std::function<bool()> predicate);

class Coroutine {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        std::shared_ptr<CoroutineState> state = std::make_shared<CoroutineState>();

        Coroutine get_return_object() { return Coroutine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        struct Awaiter {
            CoroutineState* state;
            WaitCondition condition;
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<>) {
                state->ready = std::move(condition.ready);
            }
            void await_resume() const noexcept {}
        };
        Awaiter await_transform(WaitCondition condition) {
            return {state.get(), std::move(condition)};
        }
        // Waiting on another coroutine starts it under the same owner.
        Awaiter await_transform(Coroutine child);
    };

    Coroutine() = default;
    Coroutine(Coroutine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    Coroutine& operator=(Coroutine&& other) noexcept;
    Coroutine(const Coroutine&) = delete;
    ~Coroutine();

    bool Valid() const { return bool(handle_); }
    Handle Release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }

  private:
    explicit Coroutine(Handle h) : handle_(h) {}
    Handle handle_;
};

// A weak reference to a started coroutine.
class CoroutineHandle {
  public:
    CoroutineHandle() = default;
    explicit CoroutineHandle(std::weak_ptr<CoroutineState> state) : state_(std::move(state)) {}
    bool IsRunning() const {
        auto s = state_.lock();
        return s && !s->done;
    }
    std::shared_ptr<CoroutineState> State() const { return state_.lock(); }

  private:
    std::weak_ptr<CoroutineState> state_;
};

// One per scene. Resumes coroutines whose wait is over, in the order they were
// started. Stopping a coroutine from inside itself is safe: its frame is freed
// once it has suspended.
class CoroutineScheduler {
  public:
    CoroutineScheduler() = default;
    CoroutineScheduler(const CoroutineScheduler&) = delete;
    ~CoroutineScheduler();

    CoroutineHandle Start(Component* owner, Coroutine coroutine);
    void Tick();
    void Stop(const CoroutineHandle& handle);
    void StopOwnedBy(const Component* owner);
    void Clear();
    size_t RunningCount() const;

  private:
    struct Entry {
        Coroutine::Handle handle;
        std::shared_ptr<CoroutineState> state;
        engine::Handle<Component> owner;
        bool hasOwner = false;
        unsigned startedTick = 0;
    };
    void Resume(Entry& entry);
    void Finish(Entry& entry);
    void Compact();

    std::vector<Entry> entries_;
    unsigned tick_ = 0;
    // Coroutines being resumed, innermost last (waiting on a child nests them).
    std::vector<Coroutine::Handle> running_;
};

}  // namespace engine
