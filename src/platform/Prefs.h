// The game's key-value store of integers: lifetime records, collected faces, achievements and switches.
// Every value is a 32-bit signed integer; a key that was never written reads as the default the caller
// names. A set is kept at once (the game never flushes), so a value survives the process being killed
// right after the call. Failures of the storage underneath are logged by the implementation and never
// reach the caller: at worst a value lives only until the process ends.
#pragma once

#include <string_view>

#include "platform/RunStore.h"

namespace torvane {

class Prefs {
  public:
    virtual ~Prefs() = default;

    virtual bool HasKey(std::string_view key) const = 0;
    // Implementations repeat the same default, so a call reads the same through either type.
    virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    // Keeps the larger of the stored value and `value` (a key never written, or holding no 32-bit
    // integer, takes `value`): for the records that only grow, so that no writer, however stale its
    // view of the store, can ever lower one.
    virtual void RaiseInt(std::string_view key, int value) = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
    // The saved run and the leaderboard, kept beside the records in the same store.
    virtual RunStore& Runs() = 0;
};

}  // namespace torvane
