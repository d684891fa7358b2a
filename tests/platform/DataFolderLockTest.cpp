// One game per data folder: a second one is refused while the first runs, and the folder is free again
// as soon as the first ends, also when it was killed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "TempFolder.h"
#include "platform/DataFolderLock.h"

namespace torvane {
namespace {

using Result = DataFolderLock::Result;

std::unique_ptr<DataFolderLock> Take(const std::filesystem::path& dir, Result& result, std::string& reason) {
    return DataFolderLock::Take(dir, result, reason);
}

TEST(DataFolderLockTest, ASecondGameIsRefusedUntilTheFirstEnds) {
    test::TempFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    // Not created here, so Take has to cope with a folder that does not exist yet.
    auto data = folder.Path() / "data";
    // Starts at a value other than the expected one, so Held can only come from Take.
    Result result = Result::Unavailable;
    std::string reason;
    auto first = Take(data, result, reason);
    ASSERT_NE(first, nullptr) << reason;
    EXPECT_EQ(result, Result::Held);

    // The first lock is held by this same process, so the lock must exclude a second holder inside
    // one process too. That is also why the reason is expected to carry our own process id.
    EXPECT_EQ(Take(data, result, reason), nullptr);
    EXPECT_EQ(result, Result::TakenByAnother);
    EXPECT_NE(reason.find("process " + std::to_string(getpid())), std::string::npos) << reason;
    EXPECT_NE(reason.find(data.string()), std::string::npos) << reason;

    // The returned lock is a temporary and is gone at the end of this statement.
    EXPECT_NE(Take(folder.Path() / "other", result, reason), nullptr) << "another folder is free";
    first.reset();
    EXPECT_NE(Take(data, result, reason), nullptr) << reason;
    EXPECT_EQ(result, Result::Held);
}

TEST(DataFolderLockTest, AKilledGameLeavesTheFolderFree) {
    test::TempFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Result result;
        std::string reason;
        auto lock = DataFolderLock::Take(folder.Path(), result, reason);
        char held = lock ? 'y' : 'n';
        // The byte tells the parent that the attempt is over. The child then sleeps with the lock
        // still held, so only the kill ends it and no destructor gets to release anything.
        if (write(report[1], &held, 1) != 1) _exit(4);
        while (true) pause();
    }
    // With the parent's copy of the write end closed, a child that dies before reporting makes the
    // read return 0 instead of blocking forever.
    close(report[1]);
    char held = 0;
    ASSERT_EQ(read(report[0], &held, 1), 1);
    close(report[0]);
    Result result = Result::Unavailable;
    std::string reason;
    // Only stored here and checked after the child is killed and reaped, so a failed check does
    // not leave the child paused.
    bool refused = Take(folder.Path(), result, reason) == nullptr;
    kill(child, SIGKILL);
    // The signal alone does not mean the child is gone; waiting for it ensures its descriptors are
    // closed before the folder is tried again.
    ASSERT_EQ(waitpid(child, nullptr, 0), child);

    ASSERT_EQ(held, 'y');
    EXPECT_TRUE(refused);
    EXPECT_EQ(result, Result::TakenByAnother);
    EXPECT_NE(reason.find("process " + std::to_string(child)), std::string::npos) << reason;
    EXPECT_NE(Take(folder.Path(), result, reason), nullptr) << reason;
}

TEST(DataFolderLockTest, AFolderWithoutWriteAccessHasNoLock) {
    Result result = Result::Held;
    std::string reason;
    // procfs refuses new files even to root.
    EXPECT_EQ(Take("/proc", result, reason), nullptr);
    EXPECT_EQ(result, Result::Unavailable);
    EXPECT_FALSE(reason.empty());
}

}  // namespace
}  // namespace torvane
