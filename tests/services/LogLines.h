// Test helper: switches logging on and keeps every line written while it lives, at any level, so a
// test can check that something was logged, or that nothing was.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Log.h"

namespace torvane::test {

class LogLines {
  public:
    struct Line {
        Log::Level level;
        std::string category;
        std::string message;
    };

    LogLines() : wasEnabled(Log::IsEnabled()) {
        Log::SetEnabled(true);
        Log::SetSink(&LogLines::Collect, this);
    }
    ~LogLines() {
        Log::SetSink(nullptr, nullptr);
        Log::SetEnabled(wasEnabled);
    }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;

    const std::vector<Line>& All() const { return lines; }
    std::vector<std::string> Messages(Log::Level level) const {
        std::vector<std::string> out;
        for (const auto& line : lines)
            if (line.level == level) out.push_back(line.message);
        return out;
    }
    void Clear() { lines.clear(); }

  private:
    static void Collect(void* context, Log::Level level, std::string_view category,
                        std::string_view message) {
        static_cast<LogLines*>(context)->lines.push_back(
            {level, std::string(category), std::string(message)});
    }

    bool wasEnabled;
    std::vector<Line> lines;
};

}  // namespace torvane::test
