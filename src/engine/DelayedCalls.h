// Delayed calls by name on a scene object ("Invoke("ShowGameOverUI", 1.0)"). A call runs in the first
// frame whose time has reached its end; it is dropped when cancelled or when its object is destroyed.
#pragma once

#include "engine/GameTime.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace torvane {

class Node;

class DelayedCalls {
public:
    void Add(const Node& owner, std::string name, Ticks at, std::function<void()> call);
    void Cancel(const Node& owner, std::string_view name);
    void CancelAllOn(const Node& owner);
    bool IsPending(const Node& owner, std::string_view name) const;
    bool HasAnyOn(const Node& owner) const;
    template <typename Pred>
    bool AnyOwner(Pred pred) const {
        for (auto& c : calls_)
            if (pred(*c.owner)) return true;
        return false;
    }
    std::size_t Count() const { return calls_.size(); }

    void RunDue(Ticks now);

private:
    struct Call {
        const Node* owner;
        std::string name;
        Ticks at;
        std::uint64_t order;
        std::function<void()> call;
    };
    std::vector<Call> calls_;
    std::uint64_t nextOrder_ = 0;
};

}  // namespace torvane
