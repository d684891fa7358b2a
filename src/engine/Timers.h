// A timer service with cancellable handles, on the world's delayed calls: After() runs a call once its
// delay has passed (in the first frame whose time has reached it), and the handle it returns can
// cancel the call while it is pending. The calls belong to the world's root, so they last as long as
// the world; a handle outliving its world reads as not pending.
#pragma once

#include "engine/Handle.h"

#include <functional>
#include <string>

namespace torvane {

class Node;
class World;

class TimerHandle {
  public:
    TimerHandle() = default;
    bool IsPending() const;
    void Cancel();

  private:
    friend class Timers;
    Handle<Node> owner_;
    std::string name_;
};

class Timers {
  public:
    static TimerHandle After(World& world, double seconds, std::function<void()> call);
};

}  // namespace torvane
