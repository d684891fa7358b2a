// Timed sequences: when each kind of wait resumes, how chains of waits keep to their schedule, and
// every way a sequence ends (including from inside itself).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Probe.h"
#include "engine/World.h"

namespace torvane {
namespace {

using test::Calls;
using test::Probe;

// A sequence holds one of these by value; the test keeps the weak side, which expires once the
// sequence's frame is freed (a stopped sequence must not leak, nor linger).
using Alive = std::shared_ptr<int>;

// Runs a callback when the sequence frame holding it is destroyed, so that destruction can reach
// back into the scheduler the way game code's scope guards do.
struct OnExit {
    // May be empty. The destructor tests it first, since calling an empty std::function throws,
    // and an exception leaving a destructor ends the program.
    std::function<void()> call;
    ~OnExit() {
        if (call) call();
    }
};

// Has no end of its own, so only a stop from outside can finish it. The unnamed second parameter
// is still stored in the coroutine frame and is released together with it.
Sequence CountFrames(int* frames, Alive) {
    for (;;) {
        co_await NextFrame();
        ++*frames;
    }
}

Sequence CountFrames(int* frames) {
    for (;;) {
        co_await NextFrame();
        ++*frames;
    }
}

// The list is taken by value so that the frame owns a copy. A reference to the caller's temporary
// would dangle after the first suspension. `done` is only a pointer, so the counter must outlive
// the sequence.
Sequence RunWaits(std::vector<double> waits, int* done) {
    for (double seconds : waits) {
        co_await Wait(seconds);
        ++*done;
    }
}

// Setting the flag before the first await shows whether the body began to run at all.
Sequence FlagThenNextFrame(bool* flag, Alive) {
    *flag = true;
    co_await NextFrame();
}

// The frame number is read after each resume, so the list holds the frames whose end was reached,
// not those in which the wait was asked for.
Sequence RecordEndOfFrames(World* world, std::vector<std::int64_t>* frames, int count) {
    for (int i = 0; i < count; ++i) {
        co_await EndOfFrame();
        frames->push_back(world->Frame());
    }
}

std::vector<double> DealWaits() {
    std::vector<double> waits{0.02};
    waits.insert(waits.end(), 25, 0.08);
    waits.push_back(0.25);
    return waits;  // 2.27 s in all
}

TEST(SequenceTest, FirstStepRunsInsideStartSequence) {
    World world;
    Node& node = world.CreateNode("n");
    bool ran = false;
    auto alive = std::make_shared<int>();
    std::weak_ptr<int> frame = alive;

    // Moving `alive` leaves the sequence's frame as its only owner. With a copy kept here, the
    // weak pointer could not expire.
    SequenceId id = node.StartSequence(FlagThenNextFrame(&ran, std::move(alive)));

    EXPECT_TRUE(ran);
    EXPECT_NE(id, 0u);
    EXPECT_TRUE(node.HasSequences());
    // The sequence resumes from NextFrame, runs off its end and has its frame freed, all within
    // this step.
    world.Step();
    EXPECT_FALSE(node.HasSequences());
    EXPECT_TRUE(frame.expired());
}

// Each wait counts from the scheduled end of the one before, not from the frame that resumed it.
// At 30 frames a second 0.08 s is 2.4 frames; rounding every wait up to whole frames would stretch
// the deal from 69 frames to 1 + 25 * 3 + 8 = 84.
TEST(SequenceTest, ChainOfWaitsEndsInTheFirstFrameAtOrAfterItsScheduledEnd) {
    struct Case {
        const char* name;
        std::vector<double> waits;
        int startFrame;  // frames stepped before the start
        bool startInUpdate;
        std::int64_t finishFrame;
    };
    const Case cases[] = {
        {"deal from time 0 (2.27 s = frame 68.1)", DealWaits(), 0, false, 69},
        {"deal started at frame 10", DealWaits(), 10, false, 79},
        {"deal started from an Update in frame 10", DealWaits(), 10, true, 79},
        {"end exactly on a frame", {0.1, 0.1, 0.1}, 0, false, 9},
        {"0.02 then 0.22 (frame 7.2)", {0.02, 0.22}, 0, false, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Calls calls;
        World world;
        Node& node = world.CreateNode("n");
        int done = 0;
        if (c.startInUpdate) {
            // Stops one frame short, so that the step below is the start frame itself and its
            // Update starts the sequence.
            world.StepFrames(c.startFrame - 1);
            auto& probe = node.AddComponent<Probe>(calls, "p");
            probe.onUpdate = [&](Probe& p) {
                // Update runs in every frame, and without this test each one would start another
                // chain adding to the same counter.
                if (p.updates == 1) node.StartSequence(RunWaits(c.waits, &done));
            };
            world.Step();
            ASSERT_EQ(world.Frame(), c.startFrame);
        } else {
            world.StepFrames(c.startFrame);
            node.StartSequence(RunWaits(c.waits, &done));
        }

        const int total = static_cast<int>(c.waits.size());
        while (world.Frame() < c.finishFrame - 1) world.Step();
        // Checked one frame before the expected end and again right after it, so finishing too
        // early and finishing too late both fail.
        EXPECT_LT(done, total) << "finished early, at frame " << world.Frame();
        world.Step();
        EXPECT_EQ(done, total) << "not finished at frame " << world.Frame();
    }
}

TEST(SequenceTest, WaitsWhoseEndIsAlreadyReachedDoNotSuspend) {
    World world;
    Node& node = world.CreateNode("n");
    int done = 0;

    node.StartSequence(RunWaits(std::vector<double>(10, 0.005), &done));
    EXPECT_EQ(done, 0);
    world.Step();  // 1/30 s covers six waits of 0.005 s
    // Time is now about 0.0333 s. The sixth wait ends at 0.030 s and the seventh at 0.035 s, so
    // the chain suspends there. The last ends at 0.050 s, within the second frame.
    EXPECT_EQ(done, 6);
    world.Step();
    EXPECT_EQ(done, 10);

    int zero = 0;
    // Both waits are over at once, so the whole sequence finishes inside StartSequence, with no
    // step of the world.
    node.StartSequence(RunWaits({0, 0}, &zero));
    EXPECT_EQ(zero, 2) << "Wait(0) goes on at once";
}

TEST(SequenceTest, NextFrameResumesOncePerFrame) {
    World world;
    Node& node = world.CreateNode("n");
    int frames = 0;
    node.StartSequence(CountFrames(&frames));
    EXPECT_EQ(frames, 0);

    world.StepFrames(5);

    EXPECT_EQ(frames, 5);
}

TEST(SequenceTest, EndOfFrameResumesInThisFrameUnlessAskedFromTheEndOfFrameItself) {
    struct Case {
        const char* name;
        bool startInUpdate;
        std::vector<std::int64_t> frames;
    };
    // Between frames "the end of this frame" is the end of the next one; asked again from the
    // end-of-frame phase, it is the end of the frame after.
    const Case cases[] = {
        {"started between frames", false, {3, 4, 5}},
        {"started in Update", true, {3, 4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Calls calls;
        World world;
        Node& node = world.CreateNode("n");
        std::vector<std::int64_t> frames;
        // After two frames, both ways of starting have frame 3 as the first whose end can be
        // reached.
        world.StepFrames(2);
        if (c.startInUpdate) {
            auto& probe = node.AddComponent<Probe>(calls, "p");
            probe.onUpdate = [&](Probe& p) {
                // Update comes before the end-of-frame phase, so the first wait ends in this same
                // frame.
                if (p.updates == 1) node.StartSequence(RecordEndOfFrames(&world, &frames, 3));
            };
            world.Step();
        } else {
            node.StartSequence(RecordEndOfFrames(&world, &frames, 3));
            world.Step();
        }
        world.StepFrames(4);
        EXPECT_EQ(frames, c.frames);
    }
}

// The inner sequence is started while the end-of-frame phase of the first frame is running, and
// its own first await asks for an end of frame.
Sequence StartAtEndOfFrame(World* world, Node* other, std::vector<std::int64_t>* frames) {
    co_await EndOfFrame();
    other->StartSequence(RecordEndOfFrames(world, frames, 1));
}

TEST(SequenceTest, SequenceStartedInTheEndOfFramePhaseWaitsForTheNextFramesEnd) {
    World world;
    Node& node = world.CreateNode("n");
    Node& other = world.CreateNode("other");
    std::vector<std::int64_t> frames;
    node.StartSequence(StartAtEndOfFrame(&world, &other, &frames));

    world.StepFrames(3);

    // Frame 1 would mean that the phase also picked up waits added while it was running. A
    // sequence that asks for the end of frame again each time could then keep it from finishing.
    EXPECT_EQ(frames, (std::vector<std::int64_t>{2}));
}

// Each case ends the same endless counter in another way, then checks that it stays still, that
// its frame is freed and that the scheduler no longer knows its id.
TEST(SequenceTest, EndsWhenItsNodeIsSwitchedOffDestroyedOrStopped) {
    struct Case {
        const char* name;
        std::function<void(World&, Node& parent, Node& node, SequenceId)> end;
        // The limit is an upper bound: the counter may reach 3 after a destroy, but has to stay at
        // 2 when the end is immediate.
        int mayStillRunFrames;  // a destroy takes effect at the end of the next frame
        bool switchedOff = false;
    };
    const Case cases[] = {
        {"node deactivated", [](World&, Node&, Node& n, SequenceId) { n.SetActive(false); }, 0, true},
        {"parent deactivated", [](World&, Node& p, Node&, SequenceId) { p.SetActive(false); }, 0, true},
        {"StopAllSequences", [](World&, Node&, Node& n, SequenceId) { n.StopAllSequences(); }, 0},
        {"stopped by id", [](World& w, Node&, Node&, SequenceId id) { w.Sequences().Stop(id); }, 0},
        {"node destroyed", [](World&, Node&, Node& n, SequenceId) { n.Destroy(); }, 1},
        {"parent destroyed", [](World&, Node& p, Node&, SequenceId) { p.Destroy(); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        Node& parent = world.CreateNode("parent");
        Node& node = world.CreateNode("node", &parent);
        int frames = 0;
        auto alive = std::make_shared<int>();
        std::weak_ptr<int> frame = alive;
        // The counter never finishes by itself, so whatever ends it below is the doing of the
        // case.
        SequenceId id = node.StartSequence(CountFrames(&frames, std::move(alive)));
        world.StepFrames(2);
        ASSERT_EQ(frames, 2);

        c.end(world, parent, node, id);
        world.Step();
        EXPECT_LE(frames, 2 + c.mayStillRunFrames);
        // Taken after the step in which a destroy takes effect. From here on the count may not
        // change in any case.
        int after = frames;
        world.StepFrames(3);

        EXPECT_EQ(frames, after);
        EXPECT_TRUE(frame.expired());
        EXPECT_EQ(world.Sequences().Count(), 0u);
        EXPECT_FALSE(world.Sequences().IsRunning(id));
        if (c.switchedOff) {
            // Both nodes are switched on, whichever of them the case had switched off, so that the
            // node is active in its hierarchy again.
            parent.SetActive(true);
            node.SetActive(true);
            world.StepFrames(2);
            EXPECT_EQ(frames, after) << "switching back on does not resume it";
        }
    }
}

// The ways in which a running sequence can stop itself. The failure trace prints them as numbers,
// counted from 0 in this order.
enum class StopBy { StopAllSequences, Deactivate, StopAll, StopById };
// The await reached after the stop. The first two would not suspend a running sequence, so they
// show that the stop is noticed even where there is nothing to wait for.
enum class NextAwait { WaitZero, WaitAlreadyPassed, WaitLater, NextFrame, EndOfFrame };

// Stops its own node's sequences, then reaches another await: it must end there. After its first
// step it resumes from a wait that ended before the frame's time, so a short wait is already due.
Sequence StopSelf(Node* node, StopBy how, NextAwait next, bool inFirstStep, const SequenceId* self,
                  int* ranPast, Alive) {
    // Without this wait the stop happens inside StartSequence. With it, the stop happens while the
    // world is stepping.
    if (!inFirstStep) co_await Wait(0.01);
    switch (how) {
        case StopBy::StopAllSequences:
            node->StopAllSequences();
            break;
        case StopBy::Deactivate:
            node->SetActive(false);
            break;
        case StopBy::StopAll:
            node->GetWorld().Sequences().StopAll();
            break;
        case StopBy::StopById:
            // The id is read through a pointer because StartSequence returns it only after the
            // first step has run. By the time the wait above ends, the caller has stored it.
            node->GetWorld().Sequences().Stop(*self);
            break;
    }
    switch (next) {
        case NextAwait::WaitZero:
            co_await Wait(0);
            break;
        case NextAwait::WaitAlreadyPassed:
            // The wait above was due 0.01 s after the start, but the frame that resumes it is at
            // about 0.033 s. This one is due at 0.011 s, which has already passed.
            co_await Wait(0.001);
            break;
        case NextAwait::WaitLater:
            co_await Wait(0.5);
            break;
        case NextAwait::NextFrame:
            co_await NextFrame();
            break;
        case NextAwait::EndOfFrame:
            co_await EndOfFrame();
            break;
    }
    // Reached only if the await above let a stopped sequence go on.
    ++*ranPast;
}

TEST(SequenceTest, SequenceThatStopsItselfEndsAtItsNextAwait) {
    const StopBy stops[] = {StopBy::StopAllSequences, StopBy::Deactivate, StopBy::StopAll, StopBy::StopById};
    const NextAwait nexts[] = {NextAwait::WaitZero, NextAwait::WaitAlreadyPassed, NextAwait::WaitLater,
                               NextAwait::NextFrame, NextAwait::EndOfFrame};
    for (bool inFirstStep : {false, true}) {
        for (StopBy how : stops) {
            if (inFirstStep && how == StopBy::StopById) continue;  // its id is not known yet
            for (NextAwait next : nexts) {
                SCOPED_TRACE(testing::Message()
                             << "first step " << inFirstStep << ", stop " << static_cast<int>(how)
                             << ", await " << static_cast<int>(next));
                World world;
                Node& node = world.CreateNode("n");
                int ranPast = 0;
                auto alive = std::make_shared<int>();
                std::weak_ptr<int> frame = alive;
                // Declared before the call so that the sequence can be given its address; the
                // assignment below fills it in.
                SequenceId self = 0;
                world.Step();
                self = node.StartSequence(
                    StopSelf(&node, how, next, inFirstStep, &self, &ranPast, std::move(alive)));
                world.StepFrames(3);

                EXPECT_EQ(ranPast, 0);
                EXPECT_TRUE(frame.expired());
                EXPECT_FALSE(node.HasSequences());
                EXPECT_EQ(world.Sequences().Count(), 0u);
            }
        }
    }
}

TEST(SequenceTest, DoesNotStartOnAnInactiveNode) {
    World world;
    Node& parent = world.CreateNode("parent");
    Node& node = world.CreateNode("node", &parent);
    // The node itself is off in the first round. In the second only its parent is, which must
    // block the start just the same.
    for (Node* off : {&node, &parent}) {
        off->SetActive(false);
        bool ran = false;
        auto alive = std::make_shared<int>();
        std::weak_ptr<int> frame = alive;

        // The id 0 means that nothing is running. The coroutine was already created as the
        // argument, so its frame has to be freed here although its body never began.
        EXPECT_EQ(node.StartSequence(FlagThenNextFrame(&ran, std::move(alive))), 0u);

        EXPECT_FALSE(ran);
        EXPECT_TRUE(frame.expired());
        EXPECT_FALSE(node.HasSequences());
        // Switched on again so that the second round tests the parent alone.
        off->SetActive(true);
    }
}

TEST(SequenceTest, StopByIdEndsOnlyThatSequence) {
    World world;
    Node& node = world.CreateNode("n");
    int a = 0, b = 0;
    SequenceId idA = node.StartSequence(CountFrames(&a));
    SequenceId idB = node.StartSequence(CountFrames(&b));
    ASSERT_NE(idA, idB);
    world.Step();

    world.Sequences().Stop(idA);
    world.StepFrames(2);

    // Both counted the first frame; only the second sequence also counted the two after the stop.
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 3);
    EXPECT_FALSE(world.Sequences().IsRunning(idA));
    EXPECT_TRUE(world.Sequences().IsRunning(idB));
    EXPECT_TRUE(node.HasSequences());

    world.Sequences().Stop(idA);  // stopping again, or an id never given, changes nothing
    world.Sequences().Stop(9999);
    EXPECT_TRUE(world.Sequences().IsRunning(idB));
    world.Sequences().Stop(idB);
    EXPECT_FALSE(node.HasSequences());
}

TEST(SequenceTest, HasSequencesUntilTheLastOneEnds) {
    World world;
    Node& node = world.CreateNode("n");
    Node& other = world.CreateNode("other");
    int done = 0;

    // With no waits the body ends before it ever suspends, so no id is given, just as on an
    // inactive node.
    EXPECT_EQ(node.StartSequence(RunWaits({}, &done)), 0u) << "finished within its first step";
    EXPECT_FALSE(node.HasSequences());

    node.StartSequence(RunWaits({0.1}, &done));
    node.StartSequence(RunWaits({0.2}, &done));
    EXPECT_TRUE(node.HasSequences());
    EXPECT_FALSE(other.HasSequences());
    // The 0.1 s wait ends in frame 3 and the 0.2 s wait in frame 6, so between them the node still
    // has one sequence.
    world.StepFrames(3);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(node.HasSequences());
    world.StepFrames(3);
    EXPECT_EQ(done, 2);
    EXPECT_FALSE(node.HasSequences());
}

// Its guard runs `onExit` when the frame is freed; with `stopSelf` it stops its own node's sequences
// in its first step, so the frame is freed inside StartSequence.
Sequence Guarded(std::function<void()> onExit, Node* stopSelf) {
    // A local of the coroutine, so it is destroyed with the frame, whether the body ran to its end
    // or was stopped at an await.
    OnExit exit{std::move(onExit)};
    // The body is still executing here, so its frame can be freed only once it reaches the await
    // below.
    if (stopSelf) stopSelf->StopAllSequences();
    co_await NextFrame();
}

TEST(SequenceTest, StopAllSequencesStopsEveryOneEvenWhenAFreedFrameStopsOthers) {
    World world;
    Node& x = world.CreateNode("x");
    Node& y = world.CreateNode("y");
    int b = 0, c = 0;
    // Freeing this frame calls back into the scheduler and stops y's sequence while x's are still
    // being stopped. The list of sequences thus changes in the middle of that work.
    x.StartSequence(Guarded([&y] { y.StopAllSequences(); }, nullptr));
    x.StartSequence(CountFrames(&b));
    y.StartSequence(CountFrames(&c));

    x.StopAllSequences();
    world.StepFrames(2);

    EXPECT_FALSE(x.HasSequences());
    EXPECT_FALSE(y.HasSequences());
    // Both counters were stopped before their first frame, so neither may have counted: not the
    // one left on x, nor the one the guard stopped on y.
    EXPECT_EQ(b, 0);
    EXPECT_EQ(c, 0);
}

TEST(SequenceTest, SequenceStoppedInItsFirstStepMayStopOthersAsItsFrameIsFreed) {
    World world;
    Node& x = world.CreateNode("x");
    Node& y = world.CreateNode("y");
    int c = 0;
    y.StartSequence(CountFrames(&c));

    // Here the frame is freed inside StartSequence, and its guard stops y's sequence from there.
    // The result is 0 because nothing of this sequence is left running.
    EXPECT_EQ(x.StartSequence(Guarded([&y] { y.StopAllSequences(); }, &x)), 0u);

    world.StepFrames(2);
    EXPECT_EQ(c, 0);
    EXPECT_EQ(world.Sequences().Count(), 0u);
}

}  // namespace
}  // namespace torvane
