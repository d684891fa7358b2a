// Pointer routing: from screen pixels through the camera to the object under the finger, the drag
// threshold, clicks, which of two overlapping objects wins, and objects that go away mid-drag.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Printers.h"
#include "engine/World.h"

namespace torvane {
namespace {

// Feeds pointer calls in screen pixels to a World and checks which handler calls come out, in what
// order and at which positions. Pointer calls made on world.Input() wait in a queue until
// world.Step() delivers them, so a test queues, steps and then compares. Recorder components write
// "tag.kind" entries into one shared vector, and Kinds strips these down to names so a whole
// sequence can be compared at once. Hit tests go through the camera to PointerArea components. The
// vector has to be declared before the World, because the recorders keep a reference to it.
struct Event {
    std::string what;  // "tag.kind"
    Vec2 position, press;
};

// Needs both bases: Component to sit on a node, PointerHandler to be chosen as the receiver of
// pointer events. It holds the event list by reference, so several recorders can share one list
// and their relative order shows.
class Recorder : public Component, public PointerHandler {
  public:
    Recorder(std::vector<Event>& events, std::string tag) : events_(events), tag_(std::move(tag)) {}

    void OnPointerDown(const PointerEvent& e) override { Note("down", e); }
    void OnPointerUp(const PointerEvent& e) override { Note("up", e); }
    void OnPointerClick(const PointerEvent& e) override { Note("click", e); }
    void OnBeginDrag(const PointerEvent& e) override { Note("begin", e); }
    void OnDrag(const PointerEvent& e) override { Note("drag", e); }
    void OnEndDrag(const PointerEvent& e) override { Note("end", e); }
    // Enters and exits are dropped unless a test asks for them; otherwise each expected list would
    // also have to name the enter that comes before a down.
    void OnPointerEnter(const PointerEvent& e) override {
        if (hover) Note("enter", e);
    }
    void OnPointerExit(const PointerEvent& e) override {
        if (hover) Note("exit", e);
    }
    bool hover = false;  // also note enters and exits

  private:
    // Copies the two positions out of the event, so they can be checked long after the handler
    // call has returned.
    void Note(const char* kind, const PointerEvent& e) {
        events_.push_back({tag_ + "." + kind, e.position, e.pressPosition});
    }

    std::vector<Event>& events_;
    std::string tag_;
};

// Keeps the order and drops the positions. A missing, extra or swapped event then fails a single
// comparison that prints both lists.
std::vector<std::string> Kinds(const std::vector<Event>& events) {
    std::vector<std::string> kinds;
    for (auto& e : events) kinds.push_back(e.what);
    return kinds;
}

TEST(CameraTest, MapsTheScreenCentreToTheCameraAndRoundTrips) {
    OrthoCamera camera;
    camera.SetScreenSize(750, 1334);
    camera.orthographicSize = 9;
    camera.position = {2, -1, -10};

    // The z of a screen point is the distance in front of the camera: 10 from a camera at z -10
    // lands on the plane z = 0.
    Vec3 centre = camera.ScreenToWorld({375, 667, 10});
    EXPECT_FLOAT_EQ(centre.x, 2);
    EXPECT_FLOAT_EQ(centre.y, -1);
    EXPECT_FLOAT_EQ(centre.z, 0);

    // The screen is 18 world units tall (twice the half-height) and 750/1334 of that wide.
    Vec3 topRight = camera.ScreenToWorld({750, 1334, 10});
    // Half the width is 9 * 750 / 1334, about 5.06, so the right edge is near x 7.06. The top edge
    // is -1 + 9 = 8.
    EXPECT_FLOAT_EQ(topRight.x, 2 + 9 * 750.0f / 1334);
    EXPECT_FLOAT_EQ(topRight.y, 8);
    // Screen y grows upwards: pixel row 0 is the lower edge, -1 - 9 = -10.
    Vec3 bottomLeft = camera.ScreenToWorld({0, 0, 10});
    EXPECT_FLOAT_EQ(bottomLeft.y, -10);

    // The points have z 0, so depth 10 brings them back to their own plane. The tolerance covers
    // the float rounding of two conversions.
    for (Vec3 world : {Vec3{0, 0, 0}, Vec3{-3.5f, 7.25f, 0}, Vec3{4.4f, -9, 0}, Vec3{2, -1, 0}}) {
        SCOPED_TRACE(testing::PrintToString(world));
        Vec2 screen = camera.WorldToScreen(world);
        Vec3 back = camera.ScreenToWorld({screen.x, screen.y, 10});
        EXPECT_NEAR(back.x, world.x, 1e-4f);
        EXPECT_NEAR(back.y, world.y, 1e-4f);
    }
}

// A card of 2 x 2 world units in the middle of a 750 x 1334 screen (74 pixels per unit).
class PointerTest : public ::testing::Test {
  protected:
    // Runs after the member initialisers below, so the world and the card already exist here.
    PointerTest() {
        world.Camera().SetScreenSize(750, 1334);
        card.AddComponent<PointerArea>(Vec2{2, 2});
        card.AddComponent<Recorder>(events, "card");
    }

    // Press, MoveTo and Release only queue; nothing reaches a handler before the next Step.
    void Press(Vec2 at) { world.Input().PointerDown(0, at); }
    void MoveTo(Vec2 at) { world.Input().PointerMove(0, at); }
    void Release(Vec2 at) { world.Input().PointerUp(0, at); }

    // Half of 750 x 1334, the pixel over the middle of the card.
    const Vec2 centre{375, 667};
    std::vector<Event> events;  // outlives the world
    World world;
    // Initialised from world, so it must stay declared after it.
    Node& card = world.CreateNode("card");
};

TEST_F(PointerTest, EventsWaitForTheNextStep) {
    Press(centre);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(world.Input().HasPendingEvents());

    world.Step();

    EXPECT_EQ(Kinds(events), (std::vector<std::string>{"card.down"}));
    EXPECT_FALSE(world.Input().HasPendingEvents());
    EXPECT_TRUE(world.Input().IsPointerDown());
}

// The 6 px move yields nothing. The 12 px move yields both the begin and the first drag in one
// step, and the release yields up and then end, with no click after a drag.
TEST_F(PointerTest, DragBeginsPastTheThresholdFromThePressPosition) {
    Press(centre);
    world.Step();
    MoveTo(centre + Vec2{6, 0});
    world.Step();
    EXPECT_EQ(Kinds(events), (std::vector<std::string>{"card.down"})) << "6 px is not a drag yet";

    MoveTo(centre + Vec2{12, 0});
    world.Step();
    MoveTo(centre + Vec2{30, -4});
    world.Step();
    Release(centre + Vec2{40, -4});
    world.Step();

    ASSERT_EQ(Kinds(events), (std::vector<std::string>{"card.down", "card.begin", "card.drag", "card.drag",
                                                       "card.up", "card.end"}));
    // The begin reports the press position and the drag right after it reports the current one, so
    // a handler can work out the distance already travelled before the drag was recognised.
    EXPECT_EQ(events[1].position, centre) << "the drag begins where the finger went down";
    EXPECT_EQ(events[2].position, (centre + Vec2{12, 0}));
    EXPECT_EQ(events[3].position, (centre + Vec2{30, -4}));
    EXPECT_EQ(events[5].position, (centre + Vec2{40, -4}));
    for (auto& e : events) EXPECT_EQ(e.press, centre) << e.what;
    EXPECT_FALSE(world.Input().IsPointerDown());
}

// The distance is a straight line and reaching 10 px is enough: (7, 7) is about 9.9 px and stays a
// click, though its two parts add up to 14, while (10, 0) drags. The negative moves show that
// direction does not matter.
TEST_F(PointerTest, DragThreshold) {
    struct Case {
        Vec2 move;
        bool drags;
    };
    const Case cases[] = {
        {{9, 0}, false},  {{0, -9}, false}, {{7, 7}, false},  {{10, 0}, true},
        {{-10, 0}, true}, {{0, 10}, true},  {{0, -25}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.move));
        // The fixture and its list are shared by all rounds, so each round starts by emptying the
        // list.
        events.clear();
        Press(centre);
        // Press and move are queued for the same step; a drag can begin in the very frame of its
        // press.
        MoveTo(centre + c.move);
        world.Step();
        Release(centre + c.move);
        world.Step();

        auto kinds = Kinds(events);
        if (c.drags) {
            EXPECT_EQ(kinds, (std::vector<std::string>{"card.down", "card.begin", "card.drag", "card.up",
                                                       "card.end"}));
        } else {
            EXPECT_EQ(kinds, (std::vector<std::string>{"card.down", "card.up", "card.click"}));
        }
    }
}

TEST_F(PointerTest, PressAndReleaseInPlaceIsAClickWithoutDragEvents) {
    Press(centre);
    Release(centre);
    world.Step();  // both in one frame, in order

    EXPECT_EQ(Kinds(events), (std::vector<std::string>{"card.down", "card.up", "card.click"}));
}

// The up still goes to the object that was pressed, but a click also needs the finger to be over
// that object at the release. The finger ends 567 px below the centre, while the card reaches only
// about 74 px.
TEST_F(PointerTest, ReleasedOffTheObjectIsNoClick) {
    world.Input().dragThreshold = 1000;  // the finger travels without starting a drag
    Press(centre);
    MoveTo({375, 100});
    Release({375, 100});
    world.Step();

    EXPECT_EQ(Kinds(events), (std::vector<std::string>{"card.down", "card.up"}));
}

TEST_F(PointerTest, PointerHeldDownEntersAndExitsTheObjectsItCrosses) {
    // The farthest point, (20, 20), is about 738 px from the press, so no drag events mix into the
    // expected list.
    world.Input().dragThreshold = 1000;
    Node& other = world.CreateNode("other");
    other.SetPosition({0, 4, 0});
    other.AddComponent<PointerArea>(Vec2{2, 2});
    other.AddComponent<Recorder>(events, "other").hover = true;
    card.GetComponent<Recorder>()->hover = true;
    // Has an area but no handler, so hits on it count for the card, its parent.
    Node& face = world.CreateNode("face", &card);
    face.SetPosition({0.5f, 0, 0});
    face.AddComponent<PointerArea>(Vec2{1, 1});
    // 37 px is about half a unit, the middle of the face. 4 * 74.1 is about 296 px, the middle of
    // the other object at y 4.
    const Vec2 onFace{375 + 37, 667}, onOther{375, 667 + 4 * 74.1f}, onNothing{20, 20};

    Press(centre);
    MoveTo(onFace);  // a part of the same object: no exit
    MoveTo(onOther);
    MoveTo(onNothing);
    MoveTo(centre);
    Release(centre);
    world.Step();

    // The enter comes before the down, and the exit from one object before the enter of the next.
    // The other object gets no down or up, since the press belongs to the card. Coming back before
    // the release still makes a click.
    EXPECT_EQ(Kinds(events), (std::vector<std::string>{"card.enter", "card.down", "card.exit", "other.enter",
                                                       "other.exit", "card.enter", "card.up", "card.click"}));
}

// The move is about 57 px, well past the drag threshold, yet without a pressed object there is
// nothing to drag.
TEST_F(PointerTest, PressOnNothingReachesNoOne) {
    Press({20, 20});
    MoveTo({60, 60});
    Release({60, 60});
    world.Step();

    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(world.Input().IsPointerDown());
}

// The face lies over the card and takes the hit, but it has no handler, so the search climbs to
// its parent.
TEST_F(PointerTest, EventGoesToTheNearestAncestorWithAHandler) {
    Node& face = world.CreateNode("face", &card);
    face.AddComponent<PointerArea>(Vec2{1, 1});
    Press(centre);
    world.Step();

    EXPECT_EQ(Kinds(events), (std::vector<std::string>{"card.down"}));
}

TEST_F(PointerTest, AnInactiveOrDisabledAreaIsNotHit) {
    struct Case {
        const char* name;
        // Gets both nodes, so a case can switch off the cover itself, its parent or just the area
        // component.
        std::function<void(Node& coverParent, Node& cover)> hide;
        const char* expected;
    };
    const Case cases[] = {
        {"cover shown", [](Node&, Node&) {}, "cover.down"},
        {"cover inactive", [](Node&, Node& c) { c.SetActive(false); }, "card.down"},
        {"cover's parent inactive", [](Node& p, Node&) { p.SetActive(false); }, "card.down"},
        {"cover's area disabled", [](Node&, Node& c) { c.GetComponent<PointerArea>()->SetEnabled(false); },
         "card.down"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        // Created after the card and so drawn over it: while the cover can be hit, it takes the
        // press.
        Node& coverParent = world.CreateNode("coverParent");
        Node& cover = world.CreateNode("cover", &coverParent);
        cover.AddComponent<PointerArea>(Vec2{4, 4});
        cover.AddComponent<Recorder>(events, "cover");
        c.hide(coverParent, cover);

        Press(centre);
        world.Step();

        // Stops here on an empty list, because reading events[0] would then be undefined.
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events[0].what, c.expected);
        // The step below delivers the release and removes the cover, so the next round starts with
        // no finger down and the card alone.
        Release(centre);
        coverParent.Destroy();
        world.Step();
    }
}

// The order is that of a depth-first walk through the hierarchy: a node comes after its parent,
// and after the whole subtree of an earlier sibling. The last one in that order gets the press.
TEST(PointerOverlapTest, TheObjectDrawnLastWins) {
    struct Case {
        const char* name;
        // Builds a scene with hittable objects "a" and "b" over the screen centre.
        std::function<void(World&, std::vector<Event>&)> build;
        const char* expected;
    };
    // The tag equals the node name, so the expected string names the winner. It returns the node
    // so that a case can use it as a parent or move it.
    auto area = [](World& w, std::vector<Event>& events, const char* name, Node* parent) -> Node& {
        Node& n = w.CreateNode(name, parent);
        n.AddComponent<PointerArea>(Vec2{2, 2});
        n.AddComponent<Recorder>(events, name);
        return n;
    };
    const Case cases[] = {
        {"later sibling", [&](World& w, auto& e) { area(w, e, "a", nullptr), area(w, e, "b", nullptr); },
         "b.down"},
        {"moved to last sibling",
         [&](World& w, auto& e) {
             Node& a = area(w, e, "a", nullptr);
             area(w, e, "b", nullptr);
             a.SetAsLastSibling();
         },
         "a.down"},
        {"child over its parent", [&](World& w, auto& e) { area(w, e, "b", &area(w, e, "a", nullptr)); },
         "b.down"},
        {"later sibling over an earlier one's child",
         [&](World& w, auto& e) {
             // The holder has no area of its own. "a" sits one level deeper than "b", which shows
             // that depth alone does not win.
             Node& holder = w.CreateNode("holder");
             area(w, e, "a", &holder);
             area(w, e, "b", nullptr);
         },
         "b.down"},
        {"deep child of the later sibling",
         [&](World& w, auto& e) {
             area(w, e, "a", nullptr);
             Node& holder = w.CreateNode("holder");
             area(w, e, "b", &w.CreateNode("inner", &holder));
         },
         "b.down"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the world, so the recorders' reference stays valid for as long as they
        // exist. Each case gets its own world, free of objects from earlier cases.
        std::vector<Event> events;
        World world;
        c.build(world, events);

        // No screen size is set here; the test relies on a new world's camera mapping this pixel
        // onto the objects at the origin.
        world.Input().PointerDown(0, {375, 667});
        world.Step();

        EXPECT_EQ(Kinds(events), (std::vector<std::string>{c.expected}));
    }
}

TEST_F(PointerTest, RaycasterAddedFirstWinsOverTheWorld) {
    // Has no PointerArea, so it can be reached only through the raycaster added below. A null
    // answer from that raycaster passes the search on to the world's own objects.
    Node& button = world.CreateNode("button");
    button.AddComponent<Recorder>(events, "button");
    // A UI layer covering the left half of the screen.
    world.Input().AddRaycasterFirst([&](Vec2 screen) { return screen.x < 380 ? &button : nullptr; });

    Press(centre);  // x 375: on the UI, and over the card
    Release(centre);
    world.Step();
    Press({400, 667});  // right of the UI, still on the card
    Release({400, 667});
    world.Step();

    EXPECT_EQ(Kinds(events), (std::vector<std::string>{"button.down", "button.up", "button.click",
                                                       "card.down", "card.up", "card.click"}));
}

// After the destruction neither drag, up nor end is delivered, so a handler can't count on an end
// for every begin. The release still clears the pointer's down state.
TEST_F(PointerTest, TargetDestroyedMidDragGetsNothingMore) {
    Press(centre);
    MoveTo(centre + Vec2{20, 0});
    world.Step();
    ASSERT_EQ(Kinds(events), (std::vector<std::string>{"card.down", "card.begin", "card.drag"}));

    // Takes effect in the following step, so the later move and release find the target gone.
    card.Destroy();
    world.Step();
    MoveTo(centre + Vec2{40, 0});
    world.Step();
    Release(centre + Vec2{50, 0});
    world.Step();

    EXPECT_EQ(events.size(), 3u);
    EXPECT_FALSE(world.Input().IsPointerDown());
}

TEST_F(PointerTest, TargetThatDestroysItselfInItsDragHandlerIsSafe) {
    struct SelfDestroying : Component, PointerHandler {
        explicit SelfDestroying(int* drags) : drags(drags) {}
        // Points to a counter outside the component, so the count can still be read once the
        // component is gone.
        int* drags;
        void OnDrag(const PointerEvent&) override {
            ++*drags;
            GetNode().Destroy();
        }
    };
    int drags = 0;
    Node& other = world.CreateNode("other");
    // Five units up, clear of the fixture's card, which spans -1 to 1.
    other.SetLocalPosition({0, 5, 0});
    other.AddComponent<PointerArea>(Vec2{2, 2});
    Handle<SelfDestroying> alive = &other.AddComponent<SelfDestroying>(&drags);
    Vec2 at = world.Camera().WorldToScreen({0, 5, 0});

    Press(at);
    // 15 px is past the threshold, so press, begin and drag all run in one step. The node is gone
    // by the end of that same step.
    MoveTo(at + Vec2{15, 0});
    world.Step();
    ASSERT_EQ(drags, 1);
    EXPECT_FALSE(alive.IsAlive());
    // Neither event has a living target any more: the count stays at 1 and the release still ends
    // the press.
    MoveTo(at + Vec2{25, 0});
    Release(at + Vec2{25, 0});
    world.Step();

    EXPECT_EQ(drags, 1);
    EXPECT_FALSE(world.Input().IsPointerDown());
}

}  // namespace
}  // namespace torvane
