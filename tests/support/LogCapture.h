// Test helper: switches logging on and records every line written while it lives, at any level, so a
// test can check that something was reported, and with what, or that nothing was.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Log.h"

namespace torvane::test {

class LogCapture {
  public:
    struct Line {
        Log::Level level;
        std::string category;
        std::string message;
    };

    LogCapture() : wasEnabled(Log::IsEnabled()) {
        Log::SetEnabled(true);
        Log::SetSink(&LogCapture::Collect, this);
    }
    ~LogCapture() {
        Log::SetSink(nullptr, nullptr);
        Log::SetEnabled(wasEnabled);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& All() const { return lines; }
    std::vector<std::string> Messages(Log::Level level) const {
        std::vector<std::string> out;
        for (const auto& line : lines)
            if (line.level == level) out.push_back(line.message);
        return out;
    }
    std::vector<std::string> Errors() const { return Messages(Log::Level::Error); }
    bool Contains(std::string_view message) const {
        for (const auto& line : lines)
            if (line.message == message) return true;
        return false;
    }
    void Clear() { lines.clear(); }

  private:
    static void Collect(void* context, Log::Level level, std::string_view category,
                        std::string_view message) {
        static_cast<LogCapture*>(context)->lines.push_back(
            {level, std::string(category), std::string(message)});
    }

    bool wasEnabled;
    std::vector<Line> lines;
};

}  // namespace torvane::test
