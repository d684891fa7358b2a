// A phone kills a game without warning. A child process writes through the real store and is
// SIGKILLed; the parent then reopens the store and must find every value the child had reported set.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string>

#include "TempFolder.h"
#include "platform/OpenPrefs.h"
#include "platform/SqlitePrefs.h"

namespace torvane {
namespace {

int ValueFor(int32_t step) {
    return step * 7 + 1;
}

// Appended, not "k" + std::to_string(step): g++ 12 at -O3 warns falsely (-Wrestrict) about the
// insertion that operator+ makes of it.
std::string KeyFor(int32_t step) {
    std::string key = "k";
    key += std::to_string(step);
    return key;
}

// Runs in the child: each step sets its own key and raises "hightscore", then reports the step number
// on `report`. After the last step it blocks until killed.
[[noreturn]] void WriteAndReport(const std::filesystem::path& dataDir, int32_t steps, int report) {
    auto prefs = OpenPrefs(dataDir);
    if (dynamic_cast<SqlitePrefs*>(prefs.get()) == nullptr) _exit(3);
    for (int32_t step = 0; step < steps; ++step) {
        prefs->SetInt(KeyFor(step), ValueFor(step));
        prefs->SetInt("hightscore", step);
        if (write(report, &step, sizeof step) != sizeof step) _exit(4);
    }
    while (true) pause();
}

bool ReadStep(int fd, int32_t& step) {
    char* at = reinterpret_cast<char*>(&step);
    size_t got = 0;
    while (got < sizeof step) {
        ssize_t n = read(fd, at + got, sizeof step - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        got += static_cast<size_t>(n);
    }
    return true;
}

struct KillCase {
    const char* name;
    int32_t steps;   // steps the child would take
    int32_t killAt;  // the parent kills as soon as this step is reported
};

TEST(PrefsKillTest, KilledWriterKeepsEveryReportedValue) {
    const KillCase cases[] = {
        {"killed right after its last write", 300, 299},
        // The child is still writing when the signal lands, so this also kills it mid-transaction.
        {"killed in the middle of writing", 20000, 400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder folder;
        ASSERT_FALSE(folder.Path().empty());
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);

        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            WriteAndReport(folder.Path(), c.steps, pipeFds[1]);
        }
        close(pipeFds[1]);

        int32_t lastReported = -1;
        int32_t step = 0;
        while (lastReported < c.killAt && ReadStep(pipeFds[0], step)) lastReported = step;
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        close(pipeFds[0]);
        ASSERT_EQ(lastReported, c.killAt) << "the child stopped early, exit status " << status;
        ASSERT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(WTERMSIG(status), SIGKILL);

        auto prefs = OpenPrefs(folder.Path());
        ASSERT_NE(dynamic_cast<SqlitePrefs*>(prefs.get()), nullptr);
        for (int32_t s = 0; s <= lastReported; ++s) {
            ASSERT_EQ(prefs->GetInt(KeyFor(s), -1), ValueFor(s)) << "step " << s;
        }
        // Writes after the last report may or may not have landed, but never as something else.
        int high = prefs->GetInt("hightscore", -1);
        EXPECT_GE(high, lastReported);
        for (int32_t s = lastReported + 1; s <= high; ++s) {
            EXPECT_EQ(prefs->GetInt(KeyFor(s), -1), ValueFor(s)) << "step " << s;
        }
    }
}

}  // namespace
}  // namespace torvane
