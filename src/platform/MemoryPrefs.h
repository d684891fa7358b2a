// Preferences held in memory only: the test double, and the fallback when no store can be opened on
// the device, so that a session still keeps every value it sets until the process ends.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/Prefs.h"

namespace torvane {

class MemoryPrefs : public Prefs {
  public:
    bool HasKey(std::string_view key) const override;
    int GetInt(std::string_view key, int defaultValue = 0) const override;
    void SetInt(std::string_view key, int value) override;
    void RaiseInt(std::string_view key, int value) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    RunStore& Runs() override { return runs; }

  private:
    std::map<std::string, int, std::less<>> values;
    MemoryRunStore runs;
};

}  // namespace torvane
