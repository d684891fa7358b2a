// A group of acts. Its children are set while it is not playing: adding or removing them during a
// play is refused with a logged error. A child added to a group reports its end to the group (its
// own finish callback is replaced); a child taken out keeps that callback, but the group ignores
// reports from acts that are no longer its children.
#pragma once

#include "ui/Act.h"

#include <memory>
#include <vector>

namespace torvane {

using ActArray = std::vector<std::shared_ptr<Act>>;

class ActList : public Act {
  public:
    void AddChildAct(const std::shared_ptr<Act>& act);
    // An absent list (nullptr) is refused.
    void AddChildAct(const ActArray* actList);
    void RemoveChildAct(const std::shared_ptr<Act>& act);
    void RemoveChildAct(const ActArray* listAct);

    virtual void OnChildActFinishCallBack(Act* act);

    bool IsPlaying() const { return m_playing; }
    const ActArray& Children() const { return m_childAct; }

  protected:
    ActList() = default;
    bool IsChild(const Act* act) const;

    ActArray m_childAct;
    bool m_playing = false;
};

}  // namespace torvane
