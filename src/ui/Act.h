// An act: one timed UI action or a group of them. BeginPlay starts it after its delay (through the
// timer service, so a pending start can be cancelled); it ends by itself and reports its end once per
// start through its finish callback, or is stopped, which reports nothing; Release is for good: it
// cancels a pending start and keeps no callback.
//
// Acts are held by shared_ptr (std::make_shared): a group and the timer reach an act through weak
// references, so an act that is gone is simply not called.
#pragma once

#include "engine/Timers.h"

#include <functional>
#include <memory>

namespace torvane {

class Act : public std::enable_shared_from_this<Act> {
  public:
    using OnFinishCallBack = std::function<void(Act* act)>;

    virtual ~Act() = default;
    Act(const Act&) = delete;
    Act& operator=(const Act&) = delete;

    // Plays after the delay (at once without one); a start still pending is replaced.
    void BeginPlay();
    virtual void Play();
    virtual void Stop();
    virtual void Finish();
    virtual void Release();

    void SetFinishCallBack(OnFinishCallBack callBack) { m_finishCallBack = std::move(callBack); }
    void SetDely(float delyTime) { m_delayTime = delyTime; }

    float Delay() const { return m_delayTime; }
    bool IsFinished() const { return m_finish; }
    bool IsReleased() const { return m_release; }
    bool IsStartPending() const { return m_timer.IsPending(); }

  protected:
    Act() = default;

    OnFinishCallBack m_finishCallBack;
    TimerHandle m_timer;
    float m_delayTime = 0;
    bool m_finish = false;
    bool m_release = false;
};

}  // namespace torvane
