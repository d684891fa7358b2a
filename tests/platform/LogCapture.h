// Test helper: switches logging on and records every line written while it lives, so a test can check
// that a failure was reported, and with what.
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

    std::vector<std::string> Errors() const {
        std::vector<std::string> errors;
        for (const auto& line : lines) {
            if (line.level == Log::Level::Error) errors.push_back(line.message);
        }
        return errors;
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
