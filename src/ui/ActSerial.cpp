#include "ui/ActSerial.h"

namespace torvane {

void ActSerial::Play() {
    if (m_playing) return;
    // Marked as playing before the first child starts, so a group without children ends at once
    // instead of being left playing.
    m_playing = true;
    m_finish = false;
    m_release = false;
    m_curIndex = 0;
    PlayNextAct();
}

void ActSerial::PlayNextAct() {
    auto count = static_cast<std::int32_t>(m_childAct.size());
    if (m_curIndex < count) m_childAct[static_cast<std::size_t>(m_curIndex)]->BeginPlay();
    if (m_curIndex >= count) Finish();
}

void ActSerial::OnChildActFinishCallBack(Act* act) {
    // Only the child now playing moves the group on.
    if (!m_playing || m_curIndex >= static_cast<std::int32_t>(m_childAct.size()) ||
        m_childAct[static_cast<std::size_t>(m_curIndex)].get() != act)
        return;
    ++m_curIndex;
    PlayNextAct();
}

void ActSerial::Stop() {
    Act::Stop();
    for (std::size_t i = static_cast<std::size_t>(m_curIndex); i < m_childAct.size(); ++i)
        m_childAct[i]->Stop();
    m_playing = false;
    m_curIndex = static_cast<std::int32_t>(m_childAct.size());
}

void ActSerial::Finish() {
    Act::Finish();
    m_playing = false;
}

void ActSerial::Release() {
    Act::Release();
    m_playing = false;
    for (const auto& child : ActArray(m_childAct)) child->Release();
    m_childAct.clear();
}

}  // namespace torvane
