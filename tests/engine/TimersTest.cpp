// The timer service: a call runs once after its delay unless its handle cancels it first, and a
// handle tells whether its call is still pending, also once its world is gone.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Timers.h"
#include "engine/World.h"

namespace torvane {
namespace {

TEST(TimersTest, RunsOnceAfterItsDelayUnlessCancelled) {
    World world;
    std::vector<std::int64_t> first, second;
    TimerHandle a = Timers::After(world, 0.5, [&] { first.push_back(world.Frame()); });
    TimerHandle b = Timers::After(world, 0.5, [&] { second.push_back(world.Frame()); });
    EXPECT_TRUE(a.IsPending());
    world.StepFrames(10);
    b.Cancel();  // cancels only its own call
    EXPECT_FALSE(b.IsPending());
    EXPECT_TRUE(a.IsPending());
    world.StepFrames(30);

    EXPECT_EQ(first, (std::vector<std::int64_t>{15}));
    EXPECT_TRUE(second.empty());
    EXPECT_FALSE(a.IsPending()) << "a call that ran is no longer pending";
    a.Cancel();  // harmless after the call
}

TEST(TimersTest, HandleOutlivingItsWorldIsNotPending) {
    TimerHandle handle;
    {
        World world;
        handle = Timers::After(world, 1.0, [] {});
        ASSERT_TRUE(handle.IsPending());
    }
    EXPECT_FALSE(handle.IsPending());
    handle.Cancel();
    EXPECT_FALSE(TimerHandle{}.IsPending());
}

}  // namespace
}  // namespace torvane
