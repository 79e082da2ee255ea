// Configure-time probe: does this compiler destroy the temporaries of a
// co_await expression exactly once? GCC 12 destroys them twice, so
// `co_await WaitUntil([r] { ... })` releases a captured shared_ptr it never
// took and frees r under the coroutine. Exits 0 when every copy the
// expression made is destroyed once, 1 otherwise.
#include <coroutine>
#include <functional>

namespace {

int alive = 0;

struct Counted {
    Counted() { ++alive; }
    Counted(const Counted&) { ++alive; }
    Counted(Counted&&) noexcept { ++alive; }
    ~Counted() { --alive; }
};

// The same shape as the engine's waits: a lambda turned into a
// std::function, held by a condition, moved into an awaiter.
struct Condition {
    std::function<bool()> ready;
};

Condition WaitUntil(std::function<bool()> predicate) {
    return {std::move(predicate)};
}

struct Task {
    struct promise_type {
        Task get_return_object() {
            return {std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() {}

        struct Awaiter {
            Condition condition;
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<>) {}
            void await_resume() const noexcept {}
        };
        Awaiter await_transform(Condition condition) { return {std::move(condition)}; }
    };
    std::coroutine_handle<promise_type> handle;
};

Task WaitOnACapture() {
    Counted captured;
    co_await WaitUntil([captured] { return true; });
}

}  // namespace

int main() {
    Task task = WaitOnACapture();
    task.handle.resume();  // runs to the co_await
    task.handle.resume();  // past it, to the end
    task.handle.destroy();
    return alive == 0 ? 0 : 1;
}
