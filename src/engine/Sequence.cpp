/*
 * Drives coroutines by hand: an awaiter records in the sequence's entry when it wants to wake, and
 * a later RunDue or RunEndOfFrame pass resumes it if the clock given to SetClock has reached that
 * point. SetClock therefore has to come before the pass that relies on it. From Start on, the
 * scheduler owns the coroutine frame, and a null handle marks an entry as finished. Finished
 * entries stay in the list until no pass is on the stack, since resuming or freeing one sequence
 * can start or stop others.
 */
#include "engine/Sequence.h"

#include "engine/Log.h"
#include "engine/Node.h"

#include <algorithm>
#include <cassert>

namespace torvane {

// Adds to the scheduled cursor rather than to the current time. Two waits of 0.02 s begun at 0 end
// at 0.02 and 0.04, even if the first is only resumed at 0.033. A false result makes the coroutine
// go on without suspending.
bool WaitAwaiter::await_suspend(Sequence::CoroutineHandle h) {
    auto& p = h.promise();
    p.cursor += SecondsToTicks(seconds);
    return p.scheduler->SuspendUntil(p.id, p.cursor);
}

void NextFrameAwaiter::await_suspend(Sequence::CoroutineHandle h) {
    h.promise().scheduler->SuspendNextFrame(h.promise().id);
}

void EndOfFrameAwaiter::await_suspend(Sequence::CoroutineHandle h) {
    h.promise().scheduler->SuspendEndOfFrame(h.promise().id);
}

SequenceScheduler::~SequenceScheduler() {
    StopAll();
}

void SequenceScheduler::SetClock(Ticks now, std::int64_t frame, bool inFrame, bool inEndOfFramePhase) {
    now_ = now;
    frame_ = frame;
    inFrame_ = inFrame;
    inEndOfFramePhase_ = inEndOfFramePhase;
}

// Takes the frame out of `sequence`, so each path from here must either store or destroy it.
// Nothing of the body has run yet, because the coroutine is created suspended. Returns 0 for an
// empty sequence, an inactive owner, or one that ended or was stopped within its first step.
SequenceId SequenceScheduler::Start(Node& owner, Sequence sequence) {
    auto handle = sequence.Release();
    if (!handle) return 0;
    if (!owner.ActiveInHierarchy()) {
        Log::Error("engine", "sequence not started: {} is inactive", owner.Name());
        handle.destroy();
        return 0;
    }
    auto entry = std::make_unique<Entry>();
    entry->id = nextId_++;
    entry->owner = &owner;
    entry->handle = handle;
    handle.promise().scheduler = this;
    handle.promise().id = entry->id;
    handle.promise().cursor = now_;
    Entry* raw = entry.get();
    entries_.push_back(std::move(entry));
    SequenceId id = raw->id;
    // Freeing a frame stopped in its first step may stop others and compact: keep `raw` until read.
    ++passDepth_;
    Resume(*raw);
    bool stillRunning = raw->handle != nullptr;
    --passDepth_;
    if (passDepth_ == 0) Compact();
    return stillRunning ? id : 0;
}

SequenceScheduler::Entry* SequenceScheduler::Find(SequenceId id) {
    for (auto& e : entries_)
        if (e->id == id && e->handle) return e.get();
    return nullptr;
}

const SequenceScheduler::Entry* SequenceScheduler::Find(SequenceId id) const {
    for (auto& e : entries_)
        if (e->id == id && e->handle) return e.get();
    return nullptr;
}

// The wake state is reset before resuming because the awaiter overwrites it during the step. A
// coroutine that reaches its end stays suspended there, so its frame has to be destroyed
// explicitly; one cancelled during its own step is freed here too, once its code is off the stack.
void SequenceScheduler::Resume(Entry& entry) {
    entry.wake = Wake::Running;
    entry.running = true;
    entry.handle.resume();
    entry.running = false;
    if (entry.handle.done() || entry.cancelled) Finish(entry);
}

void SequenceScheduler::Finish(Entry& entry) {
    if (!entry.handle) return;
    auto h = entry.handle;
    entry.handle = nullptr;
    h.destroy();  // may run destructors that stop other sequences: entry is already marked finished
}

void SequenceScheduler::Stop(SequenceId id) {
    Entry* e = Find(id);
    if (!e) return;
    if (e->running) {
        e->cancelled = true;  // it stops at its next wait
    } else {
        Finish(*e);
    }
    if (passDepth_ == 0) Compact();
}

template <typename Pred>
void SequenceScheduler::StopWhere(Pred pred) {
    // Freeing a frame may stop other sequences; keep the list in place until the walk is over.
    ++passDepth_;
    // Walks by index because freeing a frame can append entries and move the vector's storage. The
    // entries themselves are allocated one by one, so the reference below stays valid.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (!e.handle || !pred(e)) continue;
        if (e.running) {
            e.cancelled = true;  // it stops at its next wait
        } else {
            Finish(e);
        }
    }
    --passDepth_;
    if (passDepth_ == 0) Compact();
}

void SequenceScheduler::StopAllOn(const Node& owner) {
    StopWhere([&](const Entry& e) { return e.owner == &owner; });
}

void SequenceScheduler::StopAll() {
    StopWhere([](const Entry&) { return true; });
}

bool SequenceScheduler::IsRunning(SequenceId id) const {
    const Entry* e = Find(id);
    return e && !e->cancelled;
}

bool SequenceScheduler::HasSequencesOn(const Node& owner) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const auto& e) { return e->handle && !e->cancelled && e->owner == &owner; });
}

std::size_t SequenceScheduler::Count() const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(),
                                                  [](const auto& e) { return e->handle && !e->cancelled; }));
}

bool SequenceScheduler::SuspendUntil(SequenceId id, Ticks end) {
    Entry* e = Find(id);
    assert(e && "a suspending sequence must be registered");
    if (!e) return false;
    if (e->cancelled) return true;  // stopped while running: end here, even if the wait is already due
    if (end <= now_) return false;
    e->wake = Wake::AtTick;
    e->at = end;
    return true;
}

void SequenceScheduler::SuspendNextFrame(SequenceId id) {
    Entry* e = Find(id);
    assert(e && "a suspending sequence must be registered");
    e->wake = Wake::NextFrame;
    e->frame = frame_ + 1;
}

void SequenceScheduler::SuspendEndOfFrame(SequenceId id) {
    Entry* e = Find(id);
    assert(e && "a suspending sequence must be registered");
    e->wake = Wake::EndOfFrame;
    // A request made in frame 7 before the end-of-frame phase wakes in frame 7; one made during
    // that phase wakes in frame 8, so a loop on EndOfFrame runs once per frame instead of
    // repeating within the pass. Between frames it also means the next one.
    e->frame = (inFrame_ && !inEndOfFramePhase_) ? frame_ : frame_ + 1;
}

void SequenceScheduler::RunDue() {
    ++passDepth_;
    // Sequences started during the pass are appended; they wait for their own wake time, so looking at
    // them here is harmless.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (!e.handle || e.running) continue;
        bool due =
            (e.wake == Wake::AtTick && e.at <= now_) || (e.wake == Wake::NextFrame && e.frame <= frame_);
        if (!due) continue;
        // After a frame wait, later Waits count from this frame's time. An ended timed wait keeps
        // its cursor at the scheduled end, which is what keeps a chain on schedule.
        if (e.wake == Wake::NextFrame) e.handle.promise().cursor = now_;
        Resume(e);
    }
    --passDepth_;
    if (passDepth_ == 0) Compact();
}

void SequenceScheduler::RunEndOfFrame() {
    ++passDepth_;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (!e.handle || e.running || e.wake != Wake::EndOfFrame || e.frame > frame_) continue;
        e.handle.promise().cursor = now_;
        Resume(e);
    }
    --passDepth_;
    if (passDepth_ == 0) Compact();
}

// Call only when passDepth_ is 0: erasing shifts indices and frees entries that an outer walk or
// Start may still be using.
void SequenceScheduler::Compact() {
    std::erase_if(entries_, [](const auto& e) { return !e->handle; });
}

}  // namespace torvane
