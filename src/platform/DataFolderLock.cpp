#include "platform/DataFolderLock.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

namespace torvane {
namespace {

constexpr const char* kLockName = "torvane.lock";

// The holder writes its process id into the file, so a refusal can name it.
std::string HolderOf(int fd) {
    char text[32] = {};
    ssize_t n = pread(fd, text, sizeof text - 1, 0);
    if (n <= 0) return "";
    std::string pid(text, static_cast<size_t>(n));
    return pid.find_first_not_of("0123456789") == std::string::npos ? pid : "";
}

}  // namespace

std::unique_ptr<DataFolderLock> DataFolderLock::Take(const std::filesystem::path& dataDir, Result& result,
                                                     std::string& reason) {
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    auto file = dataDir / kLockName;
    int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        result = Result::Unavailable;
        reason = fmt::format("cannot make the lock file {}: {}", file.string(), std::strerror(errno));
        return nullptr;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int error = errno;
        std::string holder = HolderOf(fd);
        close(fd);
        if (error == EWOULDBLOCK) {
            result = Result::TakenByAnother;
            reason = fmt::format("another game{} is already running on the data folder {}",
                                 holder.empty() ? "" : " (process " + holder + ")", dataDir.string());
        } else {
            result = Result::Unavailable;
            reason = fmt::format("cannot lock {}: {}", file.string(), std::strerror(error));
        }
        return nullptr;
    }
    std::string pid = std::to_string(getpid());
    // Should this fail, only the message of a refused second game lacks the process id.
    if (ftruncate(fd, 0) == 0) {
        ssize_t written = pwrite(fd, pid.data(), pid.size(), 0);
        (void)written;
    }
    result = Result::Held;
    reason.clear();
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(fd));
}

DataFolderLock::~DataFolderLock() {
    close(fd);  // drops the lock; the file stays, so taking it again never races with its removal
}

}  // namespace torvane
