#include "engine/Timers.h"

#include "engine/Node.h"
#include "engine/World.h"

#include <cstdint>

namespace torvane {

bool TimerHandle::IsPending() const {
    Node* owner = owner_.Get();
    return owner && owner->IsInvoking(name_);
}

void TimerHandle::Cancel() {
    if (Node* owner = owner_.Get()) owner->CancelInvoke(name_);
}

TimerHandle Timers::After(World& world, double seconds, std::function<void()> call) {
    // Names no game code uses on the root, one per timer, so each can be cancelled on its own.
    static std::uint64_t next = 0;
    TimerHandle handle;
    handle.owner_ = &world.Root();
    handle.name_ = "timer#" + std::to_string(++next);
    world.Root().Invoke(handle.name_, seconds, std::move(call));
    return handle;
}

}  // namespace torvane
