#pragma once
// Work handed to the main thread from other threads (web requests, the ad
// network's callbacks). Post is thread-safe; the frame loop runs what was
// posted once per frame, after input and before the fixed steps, in order.
#include <functional>

namespace engine {

class MainThread {
  public:
    static void Post(std::function<void()> work);
    // Runs everything posted so far (work posted while running waits for the next call).
    static void RunPending();
    // Drops what is queued (tests, app exit).
    static void Clear();
};

}  // namespace engine
