// The string-keyed event bus of the shell. A handler value is a chain of callbacks called in the
// order they were added; two handler values are the same when they hold the same callbacks, so a
// handler registered twice and unregistered once is still called once per event. Delivery is
// synchronous, in registration order, before PushEvent returns; an event nobody listens to is dropped.
//
// The manager is a single instance, created on first use, in no scene.
#pragma once

#include "engine/Component.h"

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace torvane::ZelkEvent {

struct MEventArgs {
    std::optional<std::vector<std::any>> args;  // absent when the pusher gave none
};

struct Event {
    std::string type;
    std::any obj;  // the sender
    MEventArgs eventArgs;
};

class EventHandler {
  public:
    using Callback = std::function<void(const std::any& sender, const Event& e)>;

    EventHandler() = default;
    // A chain of one new callback.
    EventHandler(Callback callback);  // NOLINT: converts like a delegate

    void operator()(const std::any& sender, const Event& e) const;
    bool Empty() const { return chain_.empty(); }
    std::size_t Size() const { return chain_.size(); }

    // Appends the other's callbacks.
    EventHandler& operator+=(const EventHandler& other);
    // Removes the last run of callbacks equal to the other's whole chain, if there is one.
    EventHandler& operator-=(const EventHandler& other);

  private:
    std::vector<std::shared_ptr<const Callback>> chain_;
};

class EventManager : public Component {
  public:
    bool Init() { return true; }
    void Register(const std::string& type, const EventHandler& handler);
    void UnRegister(const std::string& type, const EventHandler& handler);
    void PushEvent(const std::string& type, std::any obj = {},
                   std::optional<std::vector<std::any>> args = std::nullopt);
    void Release() { m_dicHandlerDic.clear(); }

    // Read by tests: the chain stored for a name, if it has an entry.
    const EventHandler* Handlers(const std::string& type) const;

  private:
    std::map<std::string, EventHandler> m_dicHandlerDic;
};

}  // namespace torvane::ZelkEvent
