/*
 * Keeps one callback chain per event name and delivers a pushed event by calling that chain.
 * Chains hold shared pointers, and callbacks are compared by pointer: two handlers built from the
 * same function differ, so a listener must keep the EventHandler it registered, or a copy, to
 * unregister it.
 */
#include "app/ZelkEvent.h"

#include <algorithm>

namespace torvane::ZelkEvent {

EventHandler::EventHandler(Callback callback) {
    if (callback) chain_.push_back(std::make_shared<const Callback>(std::move(callback)));
}

void EventHandler::operator()(const std::any& sender, const Event& e) const {
    // A copy: a callback may change the chain it was called from.
    auto chain = chain_;
    // A callback removed during delivery is still called for this event, and one added has to wait
    // for the next.
    for (const auto& callback : chain) (*callback)(sender, e);
}

EventHandler& EventHandler::operator+=(const EventHandler& other) {
    auto copy = other.chain_;  // `other` may be this handler
    chain_.insert(chain_.end(), copy.begin(), copy.end());
    return *this;
}

EventHandler& EventHandler::operator-=(const EventHandler& other) {
    if (other.chain_.empty() || other.chain_.size() > chain_.size()) return *this;
    // The size check above keeps this unsigned subtraction from wrapping. Removing [A,B] from
    // [A,B,A,B,C] tries start 3, matches at 2 and leaves [A,B,C].
    for (std::size_t start = chain_.size() - other.chain_.size() + 1; start-- > 0;) {
        if (std::equal(other.chain_.begin(), other.chain_.end(),
                       chain_.begin() + static_cast<std::ptrdiff_t>(start))) {
            chain_.erase(chain_.begin() + static_cast<std::ptrdiff_t>(start),
                         chain_.begin() + static_cast<std::ptrdiff_t>(start + other.chain_.size()));
            break;
        }
    }
    return *this;
}

void EventManager::Register(const std::string& type, const EventHandler& handler) {
    auto it = m_dicHandlerDic.find(type);
    if (it == m_dicHandlerDic.end())
        m_dicHandlerDic.emplace(type, handler);
    else
        it->second += handler;
}

void EventManager::UnRegister(const std::string& type, const EventHandler& handler) {
    auto it = m_dicHandlerDic.find(type);
    // The entry stays even when its chain becomes empty, so Handlers then returns an empty chain,
    // not null.
    if (it != m_dicHandlerDic.end()) it->second -= handler;
}

void EventManager::PushEvent(const std::string& type, std::any obj,
                             std::optional<std::vector<std::any>> args) {
    Event e{type, obj, MEventArgs{std::move(args)}};
    auto it = m_dicHandlerDic.find(type);
    if (it == m_dicHandlerDic.end() || it->second.Empty()) return;
    EventHandler chain = it->second;  // a listener may unregister while it is called
    chain(obj, e);
}

const EventHandler* EventManager::Handlers(const std::string& type) const {
    auto it = m_dicHandlerDic.find(type);
    return it == m_dicHandlerDic.end() ? nullptr : &it->second;
}

}  // namespace torvane::ZelkEvent
