// Plays its children one after another, each when the one before has ended, and ends after the last.
// Stopping it halts the child now playing and starts no other.
#pragma once

#include "ui/ActList.h"

#include <cstdint>

namespace torvane {

class ActSerial : public ActList {
  public:
    ActSerial() = default;

    void Play() override;
    void Stop() override;
    void Finish() override;
    void Release() override;
    void OnChildActFinishCallBack(Act* act) override;

    std::int32_t CurrentIndex() const { return m_curIndex; }

  private:
    void PlayNextAct();

    std::int32_t m_curIndex = 0;
};

}  // namespace torvane
