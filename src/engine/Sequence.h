// Timed sequences: C++20 coroutines run on a scene object.
//
//   Sequence Board::InitRealCardPos() { co_await Wait(0.02f); ...; co_await NextFrame(); }
//   node.StartSequence(InitRealCardPos());
//
// Starting a sequence runs its first step at once. It ends when its node is deactivated or destroyed,
// when StopAllSequences() is called on the node, or when it is stopped by its id. Each Wait is measured
// from the scheduled end of the wait before it (not from the later frame that resumed it), so a chain
// of waits keeps to its schedule; a wait whose end has already been reached does not suspend.
#pragma once

#include "engine/GameTime.h"

#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

namespace torvane {

class Node;
class SequenceScheduler;

using SequenceId = std::uint64_t;

class [[nodiscard]] Sequence {
public:
    struct promise_type {
        SequenceScheduler* scheduler = nullptr;
        SequenceId id = 0;
        Ticks cursor = 0;  // the scheduled time the sequence is at

        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using CoroutineHandle = std::coroutine_handle<promise_type>;

    Sequence(Sequence&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    Sequence& operator=(Sequence&&) = delete;
    Sequence(const Sequence&) = delete;
    ~Sequence() {
        if (handle_) handle_.destroy();
    }

    CoroutineHandle Release() {
        auto h = handle_;
        handle_ = nullptr;
        return h;
    }

private:
    explicit Sequence(CoroutineHandle h) : handle_(h) {}
    CoroutineHandle handle_;
};

struct WaitAwaiter {
    double seconds;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Sequence::CoroutineHandle h);
    void await_resume() const noexcept {}
};

struct NextFrameAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::CoroutineHandle h);
    void await_resume() const noexcept {}
};

struct EndOfFrameAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::CoroutineHandle h);
    void await_resume() const noexcept {}
};

inline WaitAwaiter Wait(double seconds) { return WaitAwaiter{seconds}; }
inline NextFrameAwaiter NextFrame() { return {}; }
inline EndOfFrameAwaiter EndOfFrame() { return {}; }

// Owns every running sequence of a world and resumes them from the frame loop.
class SequenceScheduler {
public:
    SequenceScheduler() = default;
    SequenceScheduler(const SequenceScheduler&) = delete;
    SequenceScheduler& operator=(const SequenceScheduler&) = delete;
    ~SequenceScheduler();

    // Called by the world with the current time; `inFrame` is false between frames.
    void SetClock(Ticks now, std::int64_t frame, bool inFrame, bool inEndOfFramePhase);

    // Runs the first step at once. Returns 0 if the sequence finished within that step.
    SequenceId Start(Node& owner, Sequence sequence);
    void Stop(SequenceId id);
    void StopAllOn(const Node& owner);
    void StopAll();

    bool IsRunning(SequenceId id) const;
    bool HasSequencesOn(const Node& owner) const;
    template <typename Pred>
    bool AnyOwner(Pred pred) const {
        for (auto& e : entries_)
            if (e->handle && !e->cancelled && pred(*e->owner)) return true;
        return false;
    }
    std::size_t Count() const;

    void RunDue();         // waits that have ended and next-frame resumes
    void RunEndOfFrame();  // end-of-frame resumes

    // Used by the awaiters.
    bool SuspendUntil(SequenceId id, Ticks end);  // false: already due, go on at once
    void SuspendNextFrame(SequenceId id);
    void SuspendEndOfFrame(SequenceId id);

private:
    enum class Wake { Running, AtTick, NextFrame, EndOfFrame };
    struct Entry {
        SequenceId id;
        const Node* owner;
        Sequence::CoroutineHandle handle;
        Wake wake = Wake::Running;
        Ticks at = 0;
        std::int64_t frame = 0;
        bool running = false;
        bool cancelled = false;
    };

    template <typename Pred>
    void StopWhere(Pred pred);
    Entry* Find(SequenceId id);
    const Entry* Find(SequenceId id) const;
    void Resume(Entry& entry);
    void Finish(Entry& entry);
    void Compact();

    std::vector<std::unique_ptr<Entry>> entries_;
    SequenceId nextId_ = 1;
    Ticks now_ = 0;
    std::int64_t frame_ = 0;
    bool inFrame_ = false;
    bool inEndOfFramePhase_ = false;
    int passDepth_ = 0;
};

}  // namespace torvane
