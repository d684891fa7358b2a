// The game's audio start-up on a machine without a sound card, as a player starting it from a
// terminal sees it: each case opens the audio in a child process (SDL and ALSA read their settings
// once per process) whose stderr is kept. SDL is sent to ALSA and ALSA to a device that exists
// nowhere, so the libraries fail and speak up the same way on any machine.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "engine/Log.h"
#include "platform/OpenAudioOutput.h"
#include "platform/SilentAudio.h"

namespace torvane {
namespace {

struct StartUpCase {
    const char* name;
    std::optional<const char*> userLogLevel;  // TORVANE_AUDIO_LOG as the user set it, if at all
    bool librariesSpeak;                      // ALSA's own lines are expected
};

// Opens the audio as the game does, with stderr going to `errFile`; exits 0 when the game got the
// silent device.
[[noreturn]] void OpenInChild(const StartUpCase& c, const std::string& errFile) {
    int fd = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0 || dup2(fd, STDERR_FILENO) < 0) _exit(10);
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    setenv("AUDIODEV", "torvane-no-such-device", 1);
    if (c.userLogLevel) {
        setenv("TORVANE_AUDIO_LOG", *c.userLogLevel, 1);
    } else {
        unsetenv("TORVANE_AUDIO_LOG");
    }
    Log::SetEnabled(true);
    auto output = OpenAudioOutput(std::filesystem::path(TORVANE_SOURCE_DIR) / "assets");
    bool silent = dynamic_cast<SilentAudio*>(output.get()) != nullptr;
    fflush(stderr);
    _exit(silent ? 0 : 11);
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

int Count(const std::vector<std::string>& lines, const std::string& part) {
    int n = 0;
    for (const auto& line : lines) n += line.find(part) != std::string::npos;
    return n;
}

TEST(AudioStartUpTest, WithoutASoundCardOneLineOfOursSaysSoUnlessTheUserAskedForTheLibrariesLines) {
    const StartUpCase cases[] = {
        {"nothing set", std::nullopt, false},
        {"the user kept the libraries quiet", "0", false},
        {"the user asked for the libraries' lines", "1", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder folder;
        ASSERT_FALSE(folder.Path().empty());
        std::string errFile = (folder.Path() / "stderr.txt").string();
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) OpenInChild(c, errFile);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        std::ifstream in(errFile);
        std::string err{std::istreambuf_iterator<char>(in), {}};
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "the game did not get the silent device; status " << status << ", stderr:\n"
            << err;

        std::vector<std::string> lines = Lines(err);
        EXPECT_EQ(Count(lines, "the game runs without sound"), 1) << err;
        if (c.librariesSpeak) {
            EXPECT_GT(Count(lines, "ALSA lib"), 0) << err;
        } else {
            EXPECT_EQ(lines.size(), 1u) << err;
        }
    }
}

}  // namespace
}  // namespace torvane
