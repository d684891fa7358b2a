// A list of listeners fired in the order they were added, like an editor-wired event. Listeners added
// or removed while the signal fires take effect from its next firing.
#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace torvane {

template <typename... Args>
class Signal {
  public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener listener) {
        if (listener) listeners_.push_back(std::move(listener));
    }
    void RemoveAllListeners() { listeners_.clear(); }
    std::size_t ListenerCount() const { return listeners_.size(); }

    void Invoke(Args... args) const {
        auto listeners = listeners_;
        for (auto& listener : listeners) listener(args...);
    }

  private:
    std::vector<Listener> listeners_;
};

}  // namespace torvane
