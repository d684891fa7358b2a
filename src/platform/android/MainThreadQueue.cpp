/*
 * Keeps posted work in a list guarded by a mutex.
 */
#include "platform/android/MainThreadQueue.h"

namespace torvane {

void MainThreadQueue::Post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(work));
}

void MainThreadQueue::RunPending() {
    std::vector<std::function<void()>> ready;
    {
        std::lock_guard lock(mutex_);
        // Swapping lets the work run without the lock, so it may call Post itself without
        // deadlock.
        ready.swap(pending_);
    }
    for (auto& work : ready) work();
}

}  // namespace torvane
