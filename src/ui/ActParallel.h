// Plays all its children at once and ends when the last of them has ended. The children's ends are
// kept until the group is released, so the group reports its end once: a replay does not end it
// again, and a group without children never ends.
#pragma once

#include "ui/ActList.h"

#include <vector>

namespace torvane {

class ActParallel : public ActList {
  public:
    ActParallel() = default;

    void Play() override;
    void Stop() override;
    void Finish() override;
    void Release() override;
    void OnChildActFinishCallBack(Act* act) override;

  private:
    bool HasEnded(const Act* act) const;

    std::vector<Act*> m_finishChildAct;
};

}  // namespace torvane
