/*
 * Starts the children in one pass and collects their ends in `m_finishChildAct`; the group
 * finishes when that list is as long as the list of children.
 */
#include "ui/ActParallel.h"

#include "engine/Log.h"

#include <algorithm>

namespace torvane {

bool ActParallel::HasEnded(const Act* act) const {
    return std::find(m_finishChildAct.begin(), m_finishChildAct.end(), act) != m_finishChildAct.end();
}

void ActParallel::Play() {
    if (m_playing) {
        Log::Error("ui", "行为正在播放中");
        return;
    }
    if (m_childAct.empty()) Log::Error("ui", "该行为没有子行为节点");
    Act::Play();
    m_playing = true;  // before the children: one may end at once
    // Loops over a copy: a child ending at once may finish the group, whose callback may release
    // it and clear `m_childAct`.
    for (const auto& child : ActArray(m_childAct)) child->BeginPlay();
}

void ActParallel::OnChildActFinishCallBack(Act* act) {
    if (!act || HasEnded(act) || !IsChild(act)) return;
    m_finishChildAct.push_back(act);
    if (m_finishChildAct.size() >= m_childAct.size()) Finish();
}

void ActParallel::Stop() {
    Act::Stop();
    for (const auto& child : ActArray(m_childAct)) {
        if (HasEnded(child.get())) continue;
        child->Stop();
        // Counted as ended, so a late report from a stopped child cannot finish the group.
        m_finishChildAct.push_back(child.get());
    }
    m_playing = false;
}

void ActParallel::Finish() {
    Act::Finish();
    m_playing = false;
}

void ActParallel::Release() {
    Act::Release();
    for (const auto& child : ActArray(m_childAct)) child->Release();
    m_childAct.clear();
    m_finishChildAct.clear();
    m_playing = false;
}

}  // namespace torvane
