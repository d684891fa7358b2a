/*
 * Writes log lines to stderr, and warnings and errors also to a size-bounded file. Write first
 * asks Writes whether the level goes anywhere, then serves the two outputs independently: stderr
 * depends on the enabled switch, the file on a successful SetFile. With the switch off and a file
 * open, an Info line is dropped while a warning still reaches the file. Each output has its own
 * mutex, and lines are formatted before the lock is taken.
 */
#include "engine/Log.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>

namespace torvane::Log {
namespace {

// Both flags are atomic because Writes reads them without taking a lock.
std::atomic<bool> enabled{false};
std::atomic<bool> hasFile{false};
Sink testSink = nullptr;
void* testSinkContext = nullptr;

std::string_view LevelName(Level level) {
    switch (level) {
        case Level::Info:
            return "info";
        case Level::Warn:
            return "warning";
        case Level::Error:
            return "error";
    }
    // Reached only by a value outside the enumerators, which then reads as an error.
    return "error";
}

// Local time to the millisecond, with the date or without.
std::string Stamp(bool withDate) {
    // Seconds and milliseconds come from this one reading, so both parts describe the same moment.
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    std::strftime(text, sizeof text, withDate ? "%Y-%m-%d %H:%M:%S" : "%H:%M:%S", &local);
    return fmt::format("{}.{:03}", text, millis);
}

std::mutex stderrMutex;

void ToStderr(Level level, std::string_view category, std::string_view message) {
    // The level in colour on a terminal: a warning or an error stands out in a stream of lines.
    static const bool colour = isatty(STDERR_FILENO) == 1;
    // Both stay empty when stderr is not a terminal, so the same format string then yields plain
    // text without escape codes.
    std::string_view on, off;
    if (colour) {
        on = level == Level::Info ? "\033[32m" : level == Level::Warn ? "\033[33m\033[1m" : "\033[31m\033[1m";
        off = "\033[m";
    }
    const std::string line =
        fmt::format("[{}] [{}{}{}] [{}] {}\n", Stamp(false), on, LevelName(level), off, category, message);
    std::lock_guard lock(stderrMutex);
    std::fwrite(line.data(), 1, line.size(), stderr);
}

// Lines kept on disk within a bound: when the next line would pass it, torvane.log becomes
// torvane.1.log (torvane.1.log becomes torvane.2.log, ...), the oldest beyond `kept` goes.
class RotatingFile {
  public:
    RotatingFile(std::filesystem::path path, std::size_t maxBytes, std::size_t kept)
        : path_(std::move(path)), maxBytes_(maxBytes), kept_(kept) {}
    ~RotatingFile() { Close(); }
    RotatingFile(const RotatingFile&) = delete;
    RotatingFile& operator=(const RotatingFile&) = delete;

    // Appends to an existing file and counts its present length towards the bound; a failed ftell
    // counts as empty.
    bool Open(std::string& error) {
        file_ = std::fopen(path_.c_str(), "ab");
        if (!file_) {
            error = std::strerror(errno);
            return false;
        }
        long at = std::ftell(file_);
        size_ = at > 0 ? static_cast<std::size_t>(at) : 0;
        return true;
    }

    void Write(std::string_view line) {
        // A line that exactly fills the file still fits: with a bound of 100 and 90 bytes written,
        // 10 more stay and 11 rotate. An empty file never rotates, so a line longer than the whole
        // bound is written in full.
        if (size_ > 0 && size_ + line.size() > maxBytes_) Rotate();
        if (!file_) return;
        std::fwrite(line.data(), 1, line.size(), file_);
        // A warning is rare and may be the last thing a failing session does: on disk at once.
        std::fflush(file_);
        size_ += line.size();
    }

  private:
    std::filesystem::path Numbered(std::size_t index) const {
        if (index == 0) return path_;
        std::filesystem::path numbered = path_;
        numbered.replace_filename(
            fmt::format("{}.{}{}", path_.stem().string(), index, path_.extension().string()));
        return numbered;
    }

    void Rotate() {
        Close();
        std::error_code ignored;
        // Runs from the oldest index down so that each name is vacated before the next file moves
        // into it. With kept_ at 2, .1 moves to .2, then the live file to .1. With 0 nothing is
        // renamed and the reopening below simply empties the file.
        for (std::size_t i = kept_; i > 0; --i) {
            if (!std::filesystem::exists(Numbered(i - 1), ignored)) continue;
            std::filesystem::remove(Numbered(i), ignored);
            std::filesystem::rename(Numbered(i - 1), Numbered(i), ignored);
        }
        // Started afresh even where a rename failed, so the bound holds.
        file_ = std::fopen(path_.c_str(), "wb");
        // Also keeps Write from rotating again after a failed reopening, so the message below
        // appears once.
        size_ = 0;
        if (!file_)
            std::fprintf(stderr,
                         "torvane: the log file %s could not be started again: %s; no more lines go there\n",
                         path_.string().c_str(), std::strerror(errno));
    }

    void Close() {
        if (file_) std::fclose(file_);
        // Cleared so that the destructor does not close the same stream again after a failed
        // reopening.
        file_ = nullptr;
    }

    std::filesystem::path path_;
    std::size_t maxBytes_, kept_;
    std::FILE* file_ = nullptr;
    std::size_t size_ = 0;
};

std::mutex fileMutex;
std::unique_ptr<RotatingFile> logFile;  // guarded by fileMutex

}  // namespace

void SetEnabled(bool on) {
    enabled = on;
}
bool IsEnabled() {
    return enabled;
}
bool Writes(Level level) {
    return enabled || (level != Level::Info && hasFile);
}

// The previous file is closed before the new one is tried, so after a failure no file is in use.
// An empty path just turns file logging off and counts as success.
bool SetFile(const std::filesystem::path& file, std::size_t maxBytes, std::size_t keptFiles) {
    std::lock_guard lock(fileMutex);
    logFile.reset();
    hasFile = false;
    if (file.empty()) return true;
    auto opened = std::make_unique<RotatingFile>(file, maxBytes, keptFiles);
    if (std::string error; !opened->Open(error)) {
        std::fprintf(stderr, "torvane: no log file %s: %s\n", file.string().c_str(), error.c_str());
        return false;
    }
    logFile = std::move(opened);
    hasFile = true;
    return true;
}

void SetSink(Sink sink, void* context) {
    testSink = sink;
    testSinkContext = context;
}

void Write(Level level, std::string_view category, std::string_view message) {
    if (!Writes(level)) return;  // the switches cover lines formatted by the caller too
    if (enabled) {
        if (testSink) testSink(testSinkContext, level, category, message);
        ToStderr(level, category, message);
    }
    if (level != Level::Info && hasFile) {
        const std::string line =
            fmt::format("[{}] [{}] [{}] {}\n", Stamp(true), LevelName(level), category, message);
        std::lock_guard lock(fileMutex);
        // Checked again under the lock, since SetFile may have dropped the file after hasFile was
        // read.
        if (logFile) logFile->Write(line);
    }
}

}  // namespace torvane::Log
