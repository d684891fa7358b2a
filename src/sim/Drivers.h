// The commands of the headless driver, torvane-sim:
//   replay --draws DRAWS --moves MOVES [--data-dir DIR]   replays a run from a script of draws and commands
//     --save-after K  stops right after the line of command K (0: the deal), as if killed, leaving the
//                     saved run in DIR; --resume goes on with the run saved in DIR from the draw and the
//                     command after the saved ones, first printing its line with "cmd": "resume"
//   play --games N [--seed S] [--data-dir DIR]           plays N runs with a random policy, prints a summary
//   tutorial --moves MOVES [--data-dir DIR]              plays the first-run tutorial from a script of
//   commands
// Without --data-dir, replay and tutorial write the game's records to a new temporary folder, removed
// at the end, and play keeps them in memory, so a driver never touches a player's records. --lang NAME picks
// a string table; --log writes the game's log lines to stderr. Every command goes through the opening
// scene and its intro clip first; --no-intro skips the clip. Exit statuses of replay: 0 done, 2 a bad
// command line or MOVES line, 3 a draw that does not fit, 4 a command not offered at that moment, 5 the game
// did not come to rest; 1 (every command) the game's data folder was not found; tutorial uses 0, 2, 4 and 5
// the same way (at rest: the guided board Free, the start button shown, or the tutorial hidden, within 60 s
// of game time).
#pragma once

#include "app/EChannelType.h"

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace torvane {

class VideoLibrary;

struct ReplayOptions {
    std::string drawsPath;
    std::string movesPath;
    std::string dataDir;  // empty: a temporary folder
    std::string language;  // --lang: a string table's name
    bool intro = true;     // off (--no-intro): the opening scene skips the intro clip
    int saveAfter = -1;    // --save-after K; -1: play every command
    bool resume = false;   // --resume
};

struct PlayOptions {
    int games = 1;
    std::uint64_t seed = 1;
    std::string dataDir;
    std::string language;
    bool intro = true;
};

// The data folder a driver writes to: the given one, or a new temporary folder that is removed when
// this object goes (or when Discard is called before a hard exit).
class DataFolder {
public:
    explicit DataFolder(const std::string& given);
    ~DataFolder();
    const std::string& Path() const { return path_; }
    void Discard();

private:
    std::string path_;
    bool temporary_ = false;
};

struct TutorialOptions {
    std::string movesPath;
    std::string dataDir;   // empty: a temporary folder
    std::string language;  // --lang: a string table's name
    bool intro = true;     // off (--no-intro): the opening scene skips the intro clip
};

// update-check: the store logic's outcome as JSON lines (see the README).
struct UpdateCheckOptions {
    enum class Network { Auto, On, Off };
    enum class Press { None, Ok, Cancel };
    std::string dataDir;                  // empty: a temporary folder
    std::optional<EChannelType> channel;  // nullopt: the settings' channel
    std::optional<int> curVersion;        // nullopt: the settings' build number
    Network network = Network::Auto;
    std::optional<double> timeoutSeconds;  // nullopt: the settings' time-out
    Press press = Press::None;
};

// The intro clip, unless skipped, is opened through `video`.
int RunReplay(const ReplayOptions& options, VideoLibrary& video, std::ostream& out, std::ostream& err);
int RunPlay(const PlayOptions& options, VideoLibrary& video, std::ostream& out, std::ostream& err);
int RunTutorial(const TutorialOptions& options, VideoLibrary& video, std::ostream& out, std::ostream& err);
int RunUpdateCheck(const UpdateCheckOptions& options, std::ostream& out, std::ostream& err);

// The exit status of every command when the game's data folder is nowhere to be found.
inline constexpr int kNoDataStatus = 1;

// Parses argv (without the program name) and runs the chosen command; a bad command line (an unknown
// option, a missing value) prints what is wrong and the usage, and returns 2; no data folder, 1. `program` is
// the name the usage gives (the game hands its own commands on); clips open through `video`.
int RunSimCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                      VideoLibrary& video, const std::string& program = "torvane-sim");

// The names of the driver's commands ("replay", "play", ...), for a program that hands them on.
std::vector<std::string> SimCommandNames();

}  // namespace torvane
