// One game at a time on a data folder: the lock file "torvane.lock" in the folder is held while the
// game runs. Two games on one folder would each keep their own copy of the records and write it over
// the other's. The system drops the lock when its process ends, however it ends, so a killed game
// never leaves a stale lock behind.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace torvane {

class DataFolderLock {
  public:
    enum class Result {
        Held,            // this process holds the folder
        TakenByAnother,  // another running game holds it
        Unavailable,     // no lock file can be made there (the folder is not writable)
    };

    // Creates the folder if needed and takes its lock. Returns the held lock, or nullptr with `result`
    // and a `reason` fit for a message.
    static std::unique_ptr<DataFolderLock> Take(const std::filesystem::path& dataDir, Result& result,
                                                std::string& reason);

    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

  private:
    explicit DataFolderLock(int fd) : fd(fd) {}
    int fd;
};

}  // namespace torvane
