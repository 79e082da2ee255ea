/*
 * Queues callbacks under one mutex and runs them in batches on the thread that calls RunPending.
 */
#include "engine/core/MainThread.h"

#include <exception>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::mutex gMutex;
std::vector<std::function<void()>> gQueue;

}  // namespace

void MainThread::Post(std::function<void()> work) {
    std::lock_guard lock(gMutex);
    gQueue.push_back(std::move(work));
}

void MainThread::RunPending() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(gMutex);
        // Taking the queue lets work run unlocked, so it can call Post without deadlocking.
        batch.swap(gQueue);
    }
    for (auto& work : batch) {
        try {
            work();
        } catch (const std::exception& e) {
            Log::Exception(std::string("main-thread work: ") + e.what());
        }
    }
}

// Work already swapped into RunPending's batch still runs.
void MainThread::Clear() {
    std::lock_guard lock(gMutex);
    gQueue.clear();
}

}  // namespace engine
