/*
 * Keeps pending calls in an unsorted list and runs those whose time has come. Owner and name
 * together identify a call but need not be unique: Add accepts repeats and Cancel drops them all.
 */
#include "engine/DelayedCalls.h"

#include <algorithm>

namespace torvane {

void DelayedCalls::Add(const Node& owner, std::string name, Ticks at, std::function<void()> call) {
    calls_.push_back(Call{&owner, std::move(name), at, nextOrder_++, std::move(call)});
}

void DelayedCalls::Cancel(const Node& owner, std::string_view name) {
    std::erase_if(calls_, [&](const Call& c) { return c.owner == &owner && c.name == name; });
}

void DelayedCalls::CancelAllOn(const Node& owner) {
    std::erase_if(calls_, [&](const Call& c) { return c.owner == &owner; });
}

bool DelayedCalls::IsPending(const Node& owner, std::string_view name) const {
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](const Call& c) { return c.owner == &owner && c.name == name; });
}

bool DelayedCalls::HasAnyOn(const Node& owner) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) { return c.owner == &owner; });
}

void DelayedCalls::RunDue(Ticks now) {
    // One call at a time, earliest first: a call may add or cancel others.
    for (;;) {
        auto due = calls_.end();
        for (auto it = calls_.begin(); it != calls_.end(); ++it) {
            if (it->at > now) continue;
            // Equal times fall back to the order of adding: entries at 200, 100 and 100 run as
            // second, third, first.
            if (due == calls_.end() || it->at < due->at || (it->at == due->at && it->order < due->order))
                due = it;
        }
        if (due == calls_.end()) return;
        // Moved out and erased before running, because the call may change calls_ and so
        // invalidate the iterator.
        auto call = std::move(due->call);
        calls_.erase(due);
        // Anything it adds with a time not after now runs in this same pass, so a repeating call
        // needs a later time.
        call();
    }
}

}  // namespace torvane
