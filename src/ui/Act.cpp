#include "ui/Act.h"

#include "engine/Log.h"
#include "engine/World.h"

namespace torvane {

void Act::BeginPlay() {
    std::weak_ptr<Act> self = weak_from_this();
    if (self.expired()) {
        Log::Error("ui", "an act is played only when held by a shared_ptr");
        return;
    }
    m_timer.Cancel();
    // No delay: at once, so a chain of acts keeps to its durations instead of losing a frame a link.
    if (m_delayTime <= 0) {
        m_timer = {};
        Play();
        return;
    }
    m_timer = Timers::After(World::Current(), m_delayTime, [self] {
        if (auto act = self.lock()) act->Play();
    });
}

void Act::Play() {
    m_finish = false;
    m_release = false;
}

void Act::Stop() {
    if (m_timer.IsPending()) {
        m_timer.Cancel();
        m_timer = {};
    }
}

void Act::Finish() {
    if (m_finish) return;
    m_finish = true;
    // A copy: the callback may release this act, which drops the stored one.
    if (auto callBack = m_finishCallBack) callBack(this);
}

void Act::Release() {
    if (m_release) return;
    m_release = true;
    m_timer.Cancel();  // a released act never starts later
    m_finishCallBack = nullptr;
    m_timer = {};
    m_delayTime = 0;
}

}  // namespace torvane
