// Templates: creating an item by resource path, as the game creates its cards, items and panels.
#include <gtest/gtest.h>

#include "Printers.h"
#include "engine/Templates.h"
#include "engine/World.h"

namespace torvane {
namespace {

// A builder that leaves its object the way an editor-saved template might be: offset, scaled, off.
Node& BuildBadge(World& world, Node& parent) {
    // Built under the given parent, with values that CreateItem has to overwrite: any offset,
    // scale or inactive state still there afterwards shows up in the tests.
    Node& badge = world.CreateNode("Badge", &parent);
    badge.SetLocalPosition({5, -3, 1});
    badge.SetLocalScale({2, 2, 2});
    badge.SetActive(false);
    world.CreateNode("Icon", &badge);
    return badge;
}

class TemplatesTest : public ::testing::Test {
  protected:
    TemplatesTest() {
        parent.SetLocalPosition({10, 20, 0});
        parent.SetLocalScale({3, 3, 1});
        world.Templates().Register("UI/Item/Badge", BuildBadge);
    }
    // Must stay above `parent`: members are initialized in the order they are declared, and the
    // node is created from this world.
    World world;
    Node& parent = world.CreateNode("parent");
};

// The item's local values are reset, but the parent's transform still applies, so its world
// position is the parent's own (10, 20, 0). The icon was created under an inactive badge and
// becomes active along with it.
TEST_F(TemplatesTest, CreateItemBuildsUnderTheParentAtLocalZeroScaleOneActive) {
    Node* item = CreateItem({"UI/Item/Badge"}, parent);

    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Name(), "Badge");
    EXPECT_EQ(item->Parent(), &parent);
    EXPECT_EQ(item->LocalPosition(), Vec3::Zero());
    EXPECT_EQ(item->LocalScale(), Vec3::One());
    EXPECT_EQ(item->Position(), (Vec3{10, 20, 0}));
    EXPECT_TRUE(item->ActiveInHierarchy());
    ASSERT_NE(item->FindChild("Icon"), nullptr);
    EXPECT_TRUE(item->FindChild("Icon")->ActiveInHierarchy());
}

TEST_F(TemplatesTest, ItemBuiltElsewhereIsMovedUnderTheParent) {
    // Registered inside the test, since it ignores the parent it is given and serves this case
    // only.
    world.Templates().Register("UI/Item/Loose", [](World& w, Node&) -> Node& {
        Node& loose = w.CreateNode("Loose");  // at the root, not under the given parent
        loose.SetLocalPosition({1, 1, 0});
        return loose;
    });

    Node* item = CreateItem({"UI/Item/Loose"}, parent);

    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Parent(), &parent);
    EXPECT_EQ(item->LocalPosition(), Vec3::Zero());
    // The item must have been moved, with nothing left behind at the root.
    EXPECT_EQ(world.Root().FindChild("Loose"), nullptr);
}

TEST_F(TemplatesTest, EachCallBuildsANewObject) {
    Node* first = CreateItem({"UI/Item/Badge"}, parent);
    Node* second = CreateItem({"UI/Item/Badge"}, parent);

    EXPECT_NE(first, second);
    EXPECT_EQ(parent.ChildCount(), 2u);
}

TEST_F(TemplatesTest, UnknownPathGivesNothingAndBuildsNothing) {
    EXPECT_EQ(CreateItem({"UI/Item/Missing"}, parent), nullptr);
    // An empty path is handled like an unknown one: no item and no error.
    EXPECT_EQ(CreateItem({}, parent), nullptr);
    EXPECT_EQ(parent.ChildCount(), 0u);
    EXPECT_FALSE(world.Templates().Has("UI/Item/Missing"));
    EXPECT_TRUE(world.Templates().Has("UI/Item/Badge"));
}

}  // namespace
}  // namespace torvane
