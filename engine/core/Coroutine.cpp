/*
 * Runs coroutines in cooperative steps and keeps their frames until they end or are stopped. Start
 * takes the frame over from the Coroutine object and resumes it to its first wait; each co_await
 * stores a condition in the shared CoroutineState, which Tick polls before resuming again. Handles
 * and waiting parents see that state rather than the frame, so they can outlast it. Finish marks
 * an entry done and frees its frame unless it is on the resume stack, and Compact later drops the
 * empty entries.
 */
#include "engine/core/Coroutine.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// The scheduler and owner of the coroutine being resumed, so that waiting on a
// child coroutine can start it in the same place.
thread_local CoroutineScheduler* tCurrentScheduler = nullptr;
thread_local Component* tCurrentOwner = nullptr;

}  // namespace

WaitCondition NextFrame() {
    return {};
}

// Sums of frame times drift by rounding; a wait that lands on a frame
// boundary should end on that frame, not the next.
constexpr double kTimeEpsilon = 1e-9;

// The deadline is fixed when the wait is made: 0.5 asked for at game time 2.0 ends on the first
// tick at or past 2.499999999. Zero or negative seconds still wait for the next tick, as the
// awaiter suspends before the condition is polled.
WaitCondition WaitSeconds(double seconds) {
    double until = Time::GameTime() + seconds - kTimeEpsilon;
    return {[until] { return Time::GameTime() >= until; }};
}

WaitCondition WaitSecondsRealtime(double seconds) {
    double until = Time::UnscaledTime() + seconds - kTimeEpsilon;
    return {[until] { return Time::UnscaledTime() >= until; }};
}

WaitCondition WaitUntil(std::function<bool()> predicate) {
    return {std::move(predicate)};
}

WaitCondition WaitWhile(std::function<bool()> predicate) {
    return {[p = std::move(predicate)] { return !p(); }};
}

void Coroutine::promise_type::unhandled_exception() {
    // Rethrowing gives access to the exception's type. Since nothing leaves this function, the
    // coroutine goes on to its final suspend and counts as done, so a parent waiting on it
    // continues.
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Exception(std::string("Coroutine: ") + e.what());
    } catch (...) {
        Log::Exception("Coroutine: unknown exception");
    }
}

Coroutine::promise_type::Awaiter Coroutine::promise_type::await_transform(Coroutine child) {
    if (!tCurrentScheduler) {
        Log::Error("Coroutine: waited on a child coroutine outside the scheduler");
        // An empty condition makes the parent resume on the next tick; the child is destroyed
        // without having run.
        return {state.get(), {}};
    }
    CoroutineHandle h = tCurrentScheduler->Start(tCurrentOwner, std::move(child));
    auto childState = h.State();
    if (!childState) return {state.get(), {}};
    // The lambda shares ownership of the state, so the flag stays readable after Compact has
    // removed the child's entry. That entry sits behind the parent's, so a child that ends in tick
    // 7 wakes its parent in tick 8.
    return {state.get(), {[childState] { return childState->done; }}};
}

Coroutine& Coroutine::operator=(Coroutine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = nullptr;
    }
    return *this;
}

Coroutine::~Coroutine() {
    if (handle_) handle_.destroy();
}

CoroutineScheduler::~CoroutineScheduler() {
    Clear();
}

CoroutineHandle CoroutineScheduler::Start(Component* owner, Coroutine coroutine) {
    if (!coroutine.Valid()) return {};
    Entry entry;
    entry.handle = coroutine.Release();
    entry.state = entry.handle.promise().state;
    entry.owner = owner;
    // The handle reads null both when no owner was given and once the owner is destroyed. This
    // flag tells the two apart, so that Tick doesn't end ownerless coroutines.
    entry.hasOwner = owner != nullptr;
    // A coroutine started during tick 5 stores 5 and is passed over when the same loop reaches it
    // at the end of entries_. One started between ticks 5 and 6 is eligible in tick 6.
    entry.startedTick = tick_;
    CoroutineHandle result(entry.state);
    entries_.push_back(std::move(entry));
    // Runs up to its first wait now. Index, not reference: Resume may start more.
    Resume(entries_.back());
    return result;
}

void CoroutineScheduler::Resume(Entry& entry) {
    auto* prevScheduler = tCurrentScheduler;
    auto* prevOwner = tCurrentOwner;
    tCurrentScheduler = this;
    tCurrentOwner = entry.hasOwner ? entry.owner.Get() : nullptr;
    Coroutine::Handle h = entry.handle;
    std::shared_ptr<CoroutineState> state = entry.state;  // entries_ may reallocate
    // While the frame is listed here, Finish and Compact leave it allocated, so h stays valid
    // below even if the coroutine stops itself.
    running_.push_back(h);
    h.resume();
    running_.pop_back();
    tCurrentScheduler = prevScheduler;
    tCurrentOwner = prevOwner;
    if (h.done()) state->done = true;
}

// Empties the entry but doesn't erase it, so loops over entries_ in the callers keep their place.
void CoroutineScheduler::Finish(Entry& entry) {
    entry.state->done = true;
    bool running = std::find(running_.begin(), running_.end(), entry.handle) != running_.end();
    if (entry.handle && !running) {
        entry.handle.destroy();
        entry.handle = nullptr;
    }
}

void CoroutineScheduler::Tick() {
    tick_++;
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (!entries_[i].handle || entries_[i].state->done) continue;
        if (entries_[i].startedTick == tick_) continue;  // started during this tick
        if (entries_[i].hasOwner && !entries_[i].owner) {
            entries_[i].state->done = true;
            continue;
        }
        // This refers into the shared state, not into entries_, so it holds even if the predicate
        // starts a coroutine and the vector grows.
        auto& ready = entries_[i].state->ready;
        if (ready && !ready()) continue;
        ready = nullptr;
        Resume(entries_[i]);
    }
    Compact();
}

void CoroutineScheduler::Compact() {
    // A call from inside a running coroutine must not erase entries: an outer Tick may be partway
    // through them by index.
    if (!running_.empty()) return;
    for (auto& e : entries_)
        if (e.state->done && e.handle) {
            e.handle.destroy();
            e.handle = nullptr;
        }
    std::erase_if(entries_, [](const Entry& e) { return !e.handle; });
}

void CoroutineScheduler::Stop(const CoroutineHandle& handle) {
    auto state = handle.State();
    if (!state) return;
    for (auto& e : entries_)
        if (e.state == state) Finish(e);
}

void CoroutineScheduler::StopOwnedBy(const Component* owner) {
    // Entries whose owner is already gone are finished too, whichever owner was passed.
    for (auto& e : entries_)
        if (e.hasOwner && (e.owner.Get() == owner || !e.owner)) Finish(e);
}

void CoroutineScheduler::Clear() {
    for (auto& e : entries_) Finish(e);
    Compact();
}

size_t CoroutineScheduler::RunningCount() const {
    return size_t(std::count_if(entries_.begin(), entries_.end(),
                                [](const Entry& e) { return e.handle && !e.state->done; }));
}

}  // namespace engine
