// The single-instance rule: one instance per world, found in the scene before one is made, and never
// a destroyed one.
#include <gtest/gtest.h>

#include "engine/Singleton.h"
#include "engine/World.h"

namespace torvane {
namespace {

class Controller : public Component {};

TEST(SingletonTest, FindsTheOneInTheSceneElseMakesOneAndKeepsIt) {
    World world;
    Node& placed = world.CreateNode("placed");
    auto& inScene = placed.AddComponent<Controller>();
    EXPECT_EQ(&Singleton<Controller>::Instance(), &inScene);

    World other;  // the newest world is the current one and has none
    Controller& made = Singleton<Controller>::Instance();
    EXPECT_EQ(made.GetNode().Name(), "Singleton of torvane::(anonymous namespace)::Controller");
    EXPECT_EQ(&Singleton<Controller>::Instance(), &made);
    EXPECT_EQ(&Singleton<Controller>::Instance(world), &inScene);
}

TEST(SingletonTest, NeverHandsOutADestroyedInstance) {
    World world;
    Node& first = world.CreateNode("first");
    Node& second = world.CreateNode("second");
    second.AddComponent<Controller>();
    Handle<Controller> recorded = &first.AddComponent<Controller>();
    Singleton<Controller>::SetInstance(*recorded);
    ASSERT_EQ(&Singleton<Controller>::Instance(), recorded.Get());

    first.Destroy();
    world.Step();
    ASSERT_FALSE(recorded.IsAlive());
    Handle<Controller> next = &Singleton<Controller>::Instance();
    EXPECT_EQ(&next->GetNode(), &second) << "the one left in the scene";

    second.Destroy();
    world.Step();
    Controller& made = Singleton<Controller>::Instance();
    EXPECT_FALSE(next.IsAlive());
    EXPECT_EQ(made.GetNode().Name().rfind("Singleton of ", 0), 0u) << "a new one, none being left";
    EXPECT_FALSE(made.GetNode().IsDestroying());
}

}  // namespace
}  // namespace torvane
