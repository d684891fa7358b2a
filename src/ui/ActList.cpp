/*
 * Keeps the children of a group and routes their ends to it. Both list overloads pass each entry
 * to the single version, so its checks hold for them too. What an end leads to is left to the
 * subclasses.
 */
#include "ui/ActList.h"

#include "engine/Log.h"

#include <algorithm>

namespace torvane {

bool ActList::IsChild(const Act* act) const {
    return std::any_of(m_childAct.begin(), m_childAct.end(),
                       [act](const auto& child) { return child.get() == act; });
}

void ActList::AddChildAct(const std::shared_ptr<Act>& act) {
    if (!act) {
        Log::Error("ui", "行为节点为空");
        return;
    }
    if (m_playing) {
        Log::Error("ui", "行为正在播放中，不能新增子节点");
        return;
    }
    // A child held twice would keep a parallel group from ending, since its end counts only once.
    if (IsChild(act.get())) return;
    std::weak_ptr<Act> self = weak_from_this();
    if (self.expired()) Log::Error("ui", "a group hears from its children only when held by a shared_ptr");
    // The group owns its children, so a strong reference here would form a cycle and keep both
    // alive.
    act->SetFinishCallBack([self](Act* child) {
        if (auto group = self.lock()) static_cast<ActList*>(group.get())->OnChildActFinishCallBack(child);
    });
    m_childAct.push_back(act);
    Log::Info("ui", "新增行为节点");
}

void ActList::AddChildAct(const ActArray* actList) {
    if (!actList) {
        Log::Error("ui", "行为节点列表为空");
        return;
    }
    if (m_playing) {
        Log::Error("ui", "行为正在播放中，不能新增子节点列表");
        return;
    }
    for (const auto& act : *actList) AddChildAct(act);
}

void ActList::RemoveChildAct(const std::shared_ptr<Act>& act) {
    if (!act) {
        Log::Error("ui", "要移除的子节点为null");
        return;
    }
    if (m_playing) {
        Log::Error("ui", "行为正在播放，不能移除子节点");
        return;
    }
    // Removing an act that is not a child changes nothing.
    std::erase(m_childAct, act);
}

void ActList::RemoveChildAct(const ActArray* listAct) {
    if (!listAct) {
        Log::Error("ui", "行为节点列表为空");
        return;
    }
    if (m_playing) {
        Log::Error("ui", "行为正在播放中，不能移除子节点列表");
        return;
    }
    for (const auto& act : *listAct) RemoveChildAct(act);
}

// Does nothing by default; groups that react to an end override it.
void ActList::OnChildActFinishCallBack(Act*) {}

}  // namespace torvane
