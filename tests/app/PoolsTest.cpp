// Object pools: parking and handing out scene objects with the pool's growth rule, the controllers
// and the manager's holders, the per-type pool of plain objects and the growable list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameObjectPool.h"
#include "app/GameObjectPoolCtrl.h"
#include "app/ObjectPool.h"
#include "app/PoolManager.h"
#include "app/QuickList.h"
#include "engine/Singleton.h"
#include "engine/World.h"
#include "support/LogCapture.h"

namespace torvane {
namespace {

// Checks three ways of reusing things instead of remaking them: scene objects parked under a
// holder node, plain objects kept per type, and a list that holds on to its buffer. The fixture
// builds a controller over a node in its own world and takes one pool from it, so the world must
// come before the controller and the controller before the pool. The scene-object tests recycle
// nodes, take them back, and step the world where a destruction has to be complete before it is
// checked.
class GameObjectPoolTest : public ::testing::Test {
  protected:
    World world;
    test::LogCapture log;
    GameObjectPoolCtrl ctrl{"Effect", &world.CreateNode("PoolManager")};
    // Holding a share keeps this pool alive after the controller forgets it, so a replacement
    // can't turn up at the same address and pass for the old one.
    std::shared_ptr<GameObjectPool> pool = ctrl.GetPool("Spark");

    Node& Make(const std::string& name) { return world.CreateNode(name); }
};

TEST_F(GameObjectPoolTest, ParksOneMoreThanItsSizeAndDestroysTheRest) {
    // Handles, not pointers, because one of these nodes will be destroyed and must still be asked
    // whether it is alive.
    std::vector<Handle<Node>> made;
    for (int i = 0; i < 12; ++i) {
        Node& obj = Make("Spark" + std::to_string(i));
        obj.SetLocalPosition({1, 2, 0});
        made.push_back(&obj);
        pool->Recycle(&obj);
    }
    // Destruction completes with the frame, so the count and the handles are read after a step.
    world.Step();

    EXPECT_EQ(pool->ParkedCount(), 11);
    EXPECT_FALSE(made[11].IsAlive()) << "the 12th is destroyed";
    Node& root = pool->Root();
    EXPECT_EQ(root.Name(), "Spark");
    EXPECT_EQ(root.Parent(), ctrl.Root());
    EXPECT_EQ(made[0]->Parent(), &root);
    EXPECT_FALSE(made[0]->ActiveSelf());
    EXPECT_EQ(made[0]->LocalPosition(), (Vec3{1, 2, 0})) << "its local placement is kept";
}

TEST_F(GameObjectPoolTest, HandsOutTheOldestFirstSwitchedOn) {
    EXPECT_EQ(pool->Get(), nullptr) << "a fresh pool has nothing";
    Node& a = Make("A");
    Node& b = Make("B");
    pool->Recycle(&a);
    pool->Recycle(&b);
    // A null is accepted and changes nothing: the two calls below still give a, then b.
    pool->Recycle(nullptr);

    Node* first = pool->Get();
    Node* second = pool->Get();
    EXPECT_EQ(first, &a);
    EXPECT_EQ(second, &b);
    EXPECT_TRUE(a.ActiveSelf());
    EXPECT_EQ(pool->Get(), nullptr);
}

TEST_F(GameObjectPoolTest, RecyclingAParkedObjectAgainIsRefused) {
    Node& a = Make("A");
    pool->Recycle(&a);
    // If the second call were accepted, the pool would hold the node twice and two callers could
    // get the same object.
    pool->Recycle(&a);

    EXPECT_EQ(pool->ParkedCount(), 1);
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(pool->Get(), &a);
    EXPECT_EQ(pool->Get(), nullptr) << "handed out once only";
}

TEST_F(GameObjectPoolTest, GetSkipsObjectsDestroyedWhileParked) {
    Node& a = Make("A");
    Node& b = Make("B");
    pool->Recycle(&a);
    pool->Recycle(&b);
    // The node is only marked here, as no step follows before Get; the pool has to notice that by
    // itself.
    a.Destroy();
    EXPECT_EQ(pool->Get(), &b) << "even before the end of the frame";
    Node& c = Make("C");
    pool->Recycle(&c);
    world.Step();
    EXPECT_EQ(pool->Get(), &c);
    EXPECT_EQ(pool->Get(), nullptr);
}

TEST_F(GameObjectPoolTest, ReleaseDestroysTheParkedAndTheHolderAndThePoolWorksAgain) {
    Node& a = Make("A");
    pool->Recycle(&a);
    Handle<Node> parked = &a;
    // The holder is also watched by handle, since a reference from Root() would dangle once the
    // release has gone through.
    Handle<Node> holder = &pool->Root();
    pool->Release();
    world.Step();
    EXPECT_FALSE(parked.IsAlive());
    EXPECT_FALSE(holder.IsAlive());

    Node& b = Make("B");
    pool->Recycle(&b);
    EXPECT_EQ(b.Parent()->Name(), "Spark") << "a new holder";
    EXPECT_EQ(pool->Get(), &b);
}

TEST_F(GameObjectPoolTest, ControllerKeepsOnePoolPerNameAndReleasesThem) {
    EXPECT_EQ(ctrl.GetPool(""), nullptr);
    // The one pool counted is Spark, made by the fixture.
    EXPECT_EQ(ctrl.PoolCount(), 1u) << "an empty name makes nothing";
    EXPECT_EQ(ctrl.GetPool("Spark"), pool);
    EXPECT_NE(ctrl.GetPool("spark"), pool) << "names are exact";

    Node& a = Make("A");
    pool->Recycle(&a);
    // Releasing by pointer empties the pool but leaves it registered, while releasing by name
    // further down also drops the entry, so the next GetPool builds another.
    ctrl.ReleasePool(pool.get());
    EXPECT_EQ(ctrl.GetPool("Spark"), pool) << "released but kept";
    EXPECT_EQ(pool->ParkedCount(), 0);
    ctrl.ReleasePool(std::string("Spark"));
    EXPECT_NE(ctrl.GetPool("Spark"), pool) << "released and forgotten";

    Handle<Node> root = ctrl.Root();
    ctrl.Destroy();
    world.Step();
    EXPECT_EQ(ctrl.PoolCount(), 0u);
    EXPECT_FALSE(root.IsAlive());
}

TEST(PoolManagerTest, InitMakesTheThreeControllersUnderThePoolManagerObject) {
    World world;
    test::LogCapture log;
    PoolManager& manager = Singleton<PoolManager>::Instance();
    // No node called PoolManager exists yet, so this call logs one error and leaves the
    // controllers null; a later call can still succeed.
    manager.Init();
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"没有找到对象池GameObject"});
    EXPECT_EQ(manager.ModelControler, nullptr);

    Node& holder = world.CreateNode("Objects");
    // Placed below another node to show that Init finds it deeper than the top level.
    Node& root = world.CreateNode("PoolManager", &holder);
    manager.Init();
    ASSERT_NE(manager.UIControler, nullptr);
    GameObjectPoolCtrl* model = manager.ModelControler.get();
    manager.Init();
    EXPECT_EQ(manager.ModelControler.get(), model) << "an existing controller stays";
    std::vector<std::string> names;
    for (auto& child : root.Children()) names.push_back(child->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"Model", "Effect", "UI"}));

    // Drops the controllers and, after the step, their nodes; the PoolManager node itself stays
    // and can still be asked for its children.
    manager.Release();
    world.Step();
    EXPECT_EQ(manager.EffectControler, nullptr);
    EXPECT_EQ(root.ChildCount(), 0u);
}

struct Plain {
    int value = 0;
};

TEST(ObjectPoolTest, LastReturnedIsTakenFirstThenNewOnes) {
    using Core::ObjectPool;
    // The pool is reached through static calls and shared by everything using this type, so it is
    // emptied first to make the count of 2 below hold.
    ObjectPool::ReleaseAll<Plain>();
    auto a = std::make_unique<Plain>();
    auto b = std::make_unique<Plain>();
    a->value = 1;
    b->value = 2;
    ObjectPool::Return(std::move(a));
    ObjectPool::Return(std::move(b));
    ObjectPool::Return(std::unique_ptr<Plain>{});
    EXPECT_EQ(ObjectPool::ParkedCount<Plain>(), 2u);

    // Nothing is returned between these calls, so the third finds the pool empty and gets a fresh
    // object with value 0.
    EXPECT_EQ(ObjectPool::Take<Plain>()->value, 2);
    EXPECT_EQ(ObjectPool::Take<Plain>()->value, 1);
    EXPECT_EQ(ObjectPool::Take<Plain>()->value, 0) << "a new one";

    // The elements 4 and 5 are cleared but their storage is kept, which is why the list taken back
    // is empty with room for at least 2.
    auto list = std::make_unique<std::vector<std::int32_t>>(std::vector<std::int32_t>{4, 5});
    ObjectPool::Return(std::move(list));
    auto taken = ObjectPool::TakeListInt();
    EXPECT_TRUE(taken->empty());
    EXPECT_GE(taken->capacity(), 2u) << "the returned list itself, emptied";
    ObjectPool::Return(ObjectPool::TakeListLong());
    ObjectPool::ReleaseAll<std::vector<std::int64_t>>();
    EXPECT_EQ(ObjectPool::ParkedCount<std::vector<std::int64_t>>(), 0u);
}

TEST(QuickListTest, GrowsFromEightToThirtyTwoThenDoubles) {
    QuickList<int> list;
    EXPECT_EQ(list.Capacity(), 8);
    std::vector<int> lengths;
    for (int i = 1; i <= 130; ++i) {
        list.Add(i);
        // Samples the capacity when a buffer is just full and just after it had to grow. The
        // results fit doubling with a floor of 32: 8 would give 16 but becomes 32, then the 33rd
        // item gives 64, the 65th 128 and the 129th 256.
        if (i == 8 || i == 9 || i == 32 || i == 33 || i == 65 || i == 129) lengths.push_back(list.Capacity());
    }
    EXPECT_EQ(lengths, (std::vector<int>{8, 32, 32, 64, 128, 256}));
    EXPECT_EQ(list.Count(), 130);
    EXPECT_EQ(list[129], 130);

    // Doubling 0 would stay at 0, so here the floor of 32 is what makes room.
    QuickList<int> sized(0);
    sized.Add(7);
    EXPECT_EQ(sized.Capacity(), 32);
    EXPECT_EQ(sized[0], 7);
}

TEST(QuickListTest, RemovingMovesTheRestDownAndLeavesACopyPastTheEnd) {
    QuickList<int> list;
    for (int v : {1, 2, 3, 2}) list.Add(v);
    // Only the first match goes: 1, 2, 3, 2 becomes 1, 3, 2 with the count at 3. Slot 3 is past
    // the count but inside the buffer, and still holds its old 2.
    list.Remove(2);
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ((std::vector<int>{list[0], list[1], list[2], list[3]}), (std::vector<int>{1, 3, 2, 2}));
    list.Remove(9);
    list.RemoveAt(3);
    EXPECT_EQ(list.Count(), 3) << "absent items and places past the count are ignored";
    // The two remaining items move to slots 0 and 1, giving 3, 2, and slot 2 keeps its stale 2.
    list.RemoveAt(0);
    EXPECT_EQ((std::vector<int>{list[0], list[1], list[2]}), (std::vector<int>{3, 2, 2}));
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list[0], 3) << "clearing keeps the buffer and its contents";
}

TEST(QuickListTest, ToArrayTrimsAndHandsOutItsOwnBuffer) {
    QuickList<int> empty;
    EXPECT_EQ(empty.ToArray(), nullptr);
    EXPECT_EQ(empty.Capacity(), 0);

    QuickList<int> list;
    for (int v : {4, 5, 6}) list.Add(v);
    // The buffer of 8 is cut to the 3 items in use. The pointer leads to the list's own storage,
    // so the list still owns it and writes through it change the list.
    std::vector<int>* array = list.ToArray();
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(*array, (std::vector<int>{4, 5, 6}));
    (*array)[0] = 40;
    EXPECT_EQ(list[0], 40) << "not a copy";
    EXPECT_EQ(list.ToArray(), array) << "a full buffer is kept";
    // The trimmed buffer is full at 3, so this item forces growth; twice 3 is below the floor,
    // hence 32.
    list.Add(7);
    EXPECT_EQ(list.Capacity(), 32);
    list.Release();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Capacity(), 0);
    list.Add(1);
    EXPECT_EQ(list.Capacity(), 32);
}

}  // namespace
}  // namespace torvane
