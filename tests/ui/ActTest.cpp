// The act tree: serial and parallel groups of tween acts, their timing on the frame clock, delays,
// stopping, releasing and the refused changes while a group plays.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/LogCapture.h"
#include "ui/ActParallel.h"
#include "ui/ActSerial.h"
#include "ui/UIActColor.h"
#include "ui/UIActPosition.h"
#include "ui/UIActScale.h"

namespace torvane {
namespace {

// Counts its starts; ends when told to.
class ProbeAct : public Act {
  public:
    // Counts calls of Play, not of BeginPlay, so a start that is still waiting for its delay, or
    // was cancelled during it, leaves the count at 0.
    int plays = 0;
    void Play() override {
        Act::Play();
        ++plays;
    }
};

class ActTest : public ::testing::Test {
  protected:
    World world;
    // Declared after the world and so destroyed before it. It records from the start of the test,
    // so a check on all errors covers the set-up too unless Clear is called first.
    test::LogCapture log;

    // Gives the node both a RectTransform and an Image, so the scale, position and colour acts can
    // all work on it.
    Node& Element(const std::string& name) {
        Node& node = world.CreateNode(name);
        node.AddComponent<RectTransform>();
        node.AddComponent<Image>();
        return node;
    }
    // Going from 1 to 2 makes the scale tell the act's state: 1 is not started, 2 is finished, and
    // a value between is under way.
    std::shared_ptr<UIActScale> Scale(Node& element, float seconds) {
        return std::make_shared<UIActScale>(&element, 1.0f, 2.0f, seconds);
    }
    // Steps frame by frame until `done` holds; the frame it first held, or -1 within `limit` frames.
    int FrameWhen(const std::function<bool()>& done, int limit = 200) {
        // The condition is tested after each step, so the result is the number of frames this call
        // has stepped. A condition that already held before the call still gives 1.
        for (int frame = 1; frame <= limit; ++frame) {
            world.Step();
            if (done()) return frame;
        }
        return -1;
    }
    // The cast matches every kind of tween derived from UITweener, so a leftover of another kind
    // would be counted as well.
    static int UiTweeners(const Node& node) {
        int count = 0;
        for (auto& c : node.Components()) count += dynamic_cast<UITweener*>(c.get()) != nullptr;
        return count;
    }
};

TEST_F(ActTest, SerialGroupPlaysItsChildrenInTurnAndEndsOnceAfterTheirSum) {
    Node& a = Element("A");
    Node& b = Element("B");
    Node& c = Element("C");
    auto serial = std::make_shared<ActSerial>();
    serial->AddChildAct(Scale(a, 0.5f));
    serial->AddChildAct(Scale(b, 0.5f));
    serial->AddChildAct(Scale(c, 0.5f));
    int ends = 0;
    serial->SetFinishCallBack([&](Act* act) {
        EXPECT_EQ(act, serial.get());
        ++ends;
    });

    serial->BeginPlay();
    // The clock runs at 30 frames a second, so 15 frames are the 0.5 s of the first child.
    world.StepFrames(15);
    EXPECT_EQ(a.LocalScale(), (Vec3{2, 2, 2}));
    EXPECT_EQ(b.LocalScale(), (Vec3{1, 1, 1})) << "the second waits for the first";
    EXPECT_EQ(c.LocalScale(), (Vec3{1, 1, 1}));
    // 15 + 29 = 44 frames, and 44 / 30 = 1.4667 s, one frame short of the three children's 1.5 s.
    // The single step below completes it.
    world.StepFrames(29);
    EXPECT_EQ(ends, 0) << "still playing at 1.4667 s";
    EXPECT_TRUE(serial->IsPlaying());
    world.Step();
    EXPECT_EQ(ends, 1) << "ends at 1.5 s";
    EXPECT_EQ(c.LocalScale(), (Vec3{2, 2, 2}));
    EXPECT_FALSE(serial->IsPlaying());
    // Two more seconds show that the end is not reported a second time.
    world.StepFrames(60);
    EXPECT_EQ(ends, 1);
}

TEST_F(ActTest, ParallelGroupEndsWithItsSlowestChildOnceEvenWhenReplayed) {
    Node& fast = Element("Fast");
    Node& slow = Element("Slow");
    auto parallel = std::make_shared<ActParallel>();
    parallel->AddChildAct(Scale(fast, 0.5f));
    parallel->AddChildAct(Scale(slow, 1.0f));
    int ends = 0;
    parallel->SetFinishCallBack([&](Act*) { ++ends; });

    parallel->BeginPlay();
    // Frame 30 is 1.0 s, the slow child's length. The fast child is done at frame 15 and must not
    // end the group.
    EXPECT_EQ(FrameWhen([&] { return ends > 0; }), 30);
    EXPECT_EQ(slow.LocalScale(), (Vec3{2, 2, 2}));

    // Its children's ends are kept until it is released: a replay plays them but never ends it.
    parallel->BeginPlay();
    // 90 frames are 3 s, three times the slowest child, so -1 means that the end does not come and
    // is not merely late.
    EXPECT_EQ(FrameWhen([&] { return ends > 1; }, 90), -1);
    EXPECT_EQ(ends, 1);
}

TEST_F(ActTest, DelayedChildStartsAfterItsDelay) {
    Node& quick = Element("Quick");
    Node& late = Element("Late");
    auto parallel = std::make_shared<ActParallel>();
    auto delayed = Scale(late, 0.5f);
    // The delay is added to the child's own length: 1.0 + 0.5 = 1.5 s, which makes this the child
    // that decides when the group ends.
    delayed->SetDely(1.0f);
    parallel->AddChildAct(Scale(quick, 0.5f));
    parallel->AddChildAct(delayed);
    int ends = 0;
    parallel->SetFinishCallBack([&](Act*) { ++ends; });

    parallel->BeginPlay();
    world.StepFrames(29);
    EXPECT_TRUE(delayed->IsStartPending()) << "not started before 1 s";
    world.Step();
    EXPECT_FALSE(delayed->IsStartPending()) << "started at 1 s";
    world.Step();
    EXPECT_GT(late.LocalScale().x, 1.0f) << "moving after 1 s";
    // 29 + 1 + 1 = 31 frames have passed, and 14 more make 45, which is 1.5 s.
    EXPECT_EQ(FrameWhen([&] { return ends > 0; }), 14) << "ends at 1.5 s";
}

TEST_F(ActTest, GroupWithoutChildren) {
    auto parallel = std::make_shared<ActParallel>();
    auto serial = std::make_shared<ActSerial>();
    int parallelEnds = 0, serialEnds = 0;
    parallel->SetFinishCallBack([&](Act*) { ++parallelEnds; });
    serial->SetFinishCallBack([&](Act*) { ++serialEnds; });

    parallel->BeginPlay();
    serial->BeginPlay();
    world.StepFrames(30);

    // Both groups are empty and both were played, but the log holds one error, so only one of the
    // two kinds reports it.
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"该行为没有子行为节点"});
    EXPECT_TRUE(parallel->IsPlaying()) << "an empty parallel group stays playing";
    EXPECT_EQ(parallelEnds, 0) << "and never ends";
    EXPECT_EQ(serialEnds, 1) << "an empty serial group ends at once";
    EXPECT_FALSE(serial->IsPlaying()) << "and is not left playing";
}

// One change a group must refuse. `change` makes the call, with `stranger` as an act that is not
// in the group, `error` is the exact message expected, and `whilePlaying` says whether the group
// is started first.
struct RefusedChange {
    const char* name;
    std::function<void(ActList& group, const std::shared_ptr<Act>& stranger)> change;
    const char* error;
    bool whilePlaying;
};
// GoogleTest finds this through the argument's namespace and uses it to print the parameter;
// without it a failure would show raw bytes.
void PrintTo(const RefusedChange& c, std::ostream* os) {
    *os << c.name;
}

// Gives the null pointer the list's type, so a call with it plainly means the overload that takes
// a list, as an empty shared_ptr means the one that takes a single act.
const ActArray* NoList() {
    return nullptr;
}

const RefusedChange kRefused[] = {
    {"AddAbsentAct", [](ActList& g, auto&) { g.AddChildAct(std::shared_ptr<Act>{}); }, "行为节点为空", false},
    {"AddAbsentList", [](ActList& g, auto&) { g.AddChildAct(NoList()); }, "行为节点列表为空", false},
    {"RemoveAbsentAct", [](ActList& g, auto&) { g.RemoveChildAct(std::shared_ptr<Act>{}); },
     "要移除的子节点为null", false},
    {"RemoveAbsentList", [](ActList& g, auto&) { g.RemoveChildAct(NoList()); }, "行为节点列表为空", false},
    {"AddWhilePlaying", [](ActList& g, auto& s) { g.AddChildAct(s); }, "行为正在播放中，不能新增子节点",
     true},
    {"AddListWhilePlaying",
     [](ActList& g, auto& s) {
         ActArray list{s};
         g.AddChildAct(&list);
     },
     "行为正在播放中，不能新增子节点列表", true},
    {"RemoveWhilePlaying", [](ActList& g, auto&) { g.RemoveChildAct(g.Children().front()); },
     "行为正在播放，不能移除子节点", true},
    {"RemoveListWhilePlaying",
     [](ActList& g, auto&) {
         // The removal cases pass a real child of the group, so the refusal can only come from the
         // group playing and not from the act being unknown.
         ActArray list{g.Children().front()};
         g.RemoveChildAct(&list);
     },
     "行为正在播放中，不能移除子节点列表", true},
};

class RefusedChangeTest : public ActTest, public ::testing::WithParamInterface<RefusedChange> {};

TEST_P(RefusedChangeTest, IsLoggedAndChangesNothing) {
    const RefusedChange& c = GetParam();
    // Every case runs on both kinds of group, as the refusals are expected to be the same for
    // each.
    for (bool serial : {false, true}) {
        SCOPED_TRACE(serial ? "serial" : "parallel");
        std::shared_ptr<ActList> group;
        if (serial)
            group = std::make_shared<ActSerial>();
        else
            group = std::make_shared<ActParallel>();
        auto child = Scale(Element("Child"), 1.0f);
        group->AddChildAct(child);
        if (c.whilePlaying) group->BeginPlay();
        // The log lives across both passes of the loop. Without this the serial pass would also
        // find the error left by the parallel one.
        log.Clear();

        c.change(*group, Scale(Element("Stranger"), 1.0f));

        // Comparing the whole list requires exactly one error, so a second report of the same
        // refusal would fail too.
        EXPECT_EQ(log.Errors(), std::vector<std::string>{c.error});
        ASSERT_EQ(group->Children().size(), 1u);
        EXPECT_EQ(group->Children().front(), child);
    }
}

// The case names become part of the test names, so they must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Cases, RefusedChangeTest, ::testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ActTest, AddingAChildTwiceKeepsOneAndRemovingTakesItOut) {
    auto group = std::make_shared<ActParallel>();
    auto a = Scale(Element("A"), 1.0f);
    auto b = Scale(Element("B"), 1.0f);
    // The repeat stands inside one list, so the group has to check each entry against those just
    // added by the same call.
    ActArray both{a, b, a};
    group->AddChildAct(&both);
    EXPECT_EQ(group->Children(), (ActArray{a, b}));
    // Two messages for three entries: the repeated act is passed over without being reported as
    // added.
    EXPECT_EQ(log.Messages(Log::Level::Info), (std::vector<std::string>{"新增行为节点", "新增行为节点"}));
    group->RemoveChildAct(a);
    EXPECT_EQ(group->Children(), (ActArray{b}));
}

TEST_F(ActTest, StoppingASerialGroupHaltsItsChildAndStartsNoOther) {
    Node& a = Element("A");
    Node& b = Element("B");
    auto serial = std::make_shared<ActSerial>();
    serial->AddChildAct(Scale(a, 1.0f));
    serial->AddChildAct(Scale(b, 0.5f));
    int ends = 0;
    serial->SetFinishCallBack([&](Act*) { ++ends; });

    serial->BeginPlay();
    world.StepFrames(10);
    serial->Stop();
    // A copy of the scale at the moment of the stop, to compare with after more frames. 10 of the
    // child's 30 frames have run, so it must lie strictly between 1 and 2.
    Vec3 halted = a.LocalScale();
    ASSERT_GT(halted.x, 1.0f);
    ASSERT_LT(halted.x, 2.0f);
    // 3 s is twice the group's full length of 1.5 s, so a child that went on, or a next one that
    // started, would show by now.
    world.StepFrames(90);

    EXPECT_EQ(a.LocalScale(), halted) << "halted where it was";
    EXPECT_EQ(b.LocalScale(), (Vec3{1, 1, 1})) << "the next child never started";
    EXPECT_EQ(ends, 0);
    EXPECT_FALSE(serial->IsPlaying());
}

TEST_F(ActTest, StoppingBeforeTheDelayCancelsTheStart) {
    auto act = std::make_shared<ProbeAct>();
    act->SetDely(0.5f);
    act->BeginPlay();
    act->Stop();
    // The delay of 0.5 s would be over after 15 frames, so 30 leave a start that was not cancelled
    // ample time to happen.
    world.StepFrames(30);
    EXPECT_EQ(act->plays, 0);

    act->BeginPlay();  // a later start can be stopped again
    act->Stop();
    world.StepFrames(30);
    EXPECT_EQ(act->plays, 0);
}

TEST_F(ActTest, ReleaseCancelsAPendingStart) {
    auto act = std::make_shared<ProbeAct>();
    act->SetDely(0.5f);
    act->BeginPlay();
    ASSERT_TRUE(act->IsStartPending());
    // Released without a Stop first, so Release has to cancel the waiting start by itself. The
    // test's own pointer keeps the act alive to be asked afterwards.
    act->Release();
    world.StepFrames(30);
    EXPECT_EQ(act->plays, 0);
    EXPECT_TRUE(act->IsReleased());
}

TEST_F(ActTest, ReleasedGroupDropsItsChildrenAndReportsNothing) {
    Node& a = Element("A");
    auto child = Scale(a, 0.5f);
    auto serial = std::make_shared<ActSerial>();
    serial->AddChildAct(child);
    int ends = 0;
    serial->SetFinishCallBack([&](Act*) { ++ends; });
    serial->BeginPlay();
    world.StepFrames(5);

    // 5 of the child's 15 frames have run, so the release comes in the middle of its tween.
    // `child` is still held here, so its state can be read after the group has dropped it.
    serial->Release();
    world.StepFrames(30);

    EXPECT_TRUE(serial->Children().empty());
    EXPECT_TRUE(child->IsReleased());
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(UiTweeners(a), 0) << "the child's tween left the element";
}

TEST_F(ActTest, ReplayedLeafKeepsOneTweenWithOneListener) {
    Node& image = Element("Image");
    Node& moved = Element("Moved");
    std::shared_ptr<UIAct> acts[] = {
        std::make_shared<UIActColor>(&image, Color{1, 1, 1, 1}, Color{0, 0, 0, 0}, 0.2f),
        std::make_shared<UIActPosition>(&moved, Vec3{0, 0, 0}, Vec3{100, 50, 0}, 0.2f),
        Scale(Element("Scaled"), 0.2f),
    };
    for (auto& act : acts) {
        int ends = 0;
        act->SetFinishCallBack([&](Act*) { ++ends; });
        // Each play lasts 0.2 s, which is 6 frames, and must add exactly one end. If a replay
        // added a listener and kept the old one, the second play would report twice and `ends`
        // would be 3 instead of 2.
        for (int play = 1; play <= 3; ++play) {
            act->BeginPlay();
            world.StepFrames(6);
            EXPECT_EQ(ends, play);
        }
        // The tween must be reused or replaced on a replay, as a second one left on the element
        // would write to the same property.
        EXPECT_EQ(UiTweeners(*act->Element()), 1);
        ASSERT_NE(act->Tweener(), nullptr);
        EXPECT_EQ(act->Tweener()->onFinished.ListenerCount(), 1u);
    }
    EXPECT_EQ(image.GetComponent<Image>()->color, (Color{0, 0, 0, 0}));
    // The target was given as a Vec3, of which x and y arrive in the anchored position.
    EXPECT_EQ(moved.GetComponent<RectTransform>()->anchoredPosition, (Vec2{100, 50}));
}

TEST_F(ActTest, LoopingLeafNeverEnds) {
    Node& a = Element("A");
    auto act = Scale(a, 0.2f);
    act->SetLoopStyle(LoopStyle::PingPong);
    // With linear easing the value half way through a pass is exactly 1.5, which the check below
    // relies on.
    act->SetEaseType(Ease::Linear);
    int ends = 0;
    act->SetFinishCallBack([&](Act*) { ++ends; });
    act->BeginPlay();
    world.StepFrames(12);  // two passes: out and back
    EXPECT_EQ(a.LocalScale(), (Vec3{1, 1, 1}));
    // 3 of the 6 frames of the third pass, which runs outwards again: 1 + 0.5 * (2 - 1) = 1.5.
    world.StepFrames(3);
    EXPECT_FLOAT_EQ(a.LocalScale().x, 1.5f);
    // Ten more passes, each of which would be a chance to report an end by mistake.
    world.StepFrames(60);
    EXPECT_EQ(ends, 0);
}

}  // namespace
}  // namespace torvane
