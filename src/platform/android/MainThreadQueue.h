// Work handed over from other threads (the SDKs' listener calls) to the game's main thread: posted
// under a lock from any thread, run on the main thread in the order it came.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace torvane {

class MainThreadQueue {
  public:
    void Post(std::function<void()> work);
    // Runs what was posted before this call; work posted while it runs waits for the next call.
    void RunPending();

  private:
    std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
};

}  // namespace torvane
