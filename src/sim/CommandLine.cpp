/*
 * Turns an argument list into a call of one driver command. A Driver sets up the CLI11 parser and
 * calls each maker in kCommands; a maker registers options that write into a shared options struct
 * and returns a `run` closure holding the same struct. RunSimCommandLine parses the line, switches
 * logging on, looks for the game's data and only then calls `run` of the parsed command.
 * SimCommandNames builds the same Driver just to read the names, and DataFolder supplies a folder
 * to write to.
 */
#include "engine/Log.h"
#include "platform/VideoDecoder.h"
#include "sim/CliSupport.h"
#include "sim/Drivers.h"
#include "sim/SimGame.h"

#include <CLI/CLI.hpp>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <sstream>

namespace torvane {
namespace {

// One command of the driver: its options are registered on `command`; `run` starts it once the whole
// line has parsed.
struct Subcommand {
    // Owned by the driver's CLI::App, not by this struct, so it is valid only while that App
    // lives.
    CLI::App* command;
    std::function<int()> run;
};

using SubcommandMaker = Subcommand (*)(CLI::App& driver, std::ostream& out, std::ostream& err,
                                       VideoLibrary& video);

// The parse writes through these references, so the variables must still exist then; the makers
// pass fields of their shared options. None of these options is required, and a missing one leaves
// the field's default.
void AddDataOptions(CLI::App& command, std::string& dataDir, std::string& language, bool& intro) {
    command.add_option("--data-dir", dataDir, "where prefs.sqlite is written")->type_name("DIR");
    command.add_option("--lang", language, "a string table: Chinese-S, Chinese-T, English")
        ->type_name("NAME");
    command.add_flag_callback(
        "--no-intro", [&intro] { intro = false; }, "skips the intro clip");
}

Subcommand AddReplay(CLI::App& driver, std::ostream& out, std::ostream& err, VideoLibrary& video) {
    // Shared, because CLI11 writes to these fields during the parse and `run` reads them later,
    // both after this function has returned; a local struct would dangle by then.
    auto options = std::make_shared<ReplayOptions>();
    CLI::App* command = driver.add_subcommand("replay", "replays a bug report");
    command->add_option("--draws", options->drawsPath, "the generator's draws")
        ->required()
        ->type_name("DRAWS");
    command->add_option("--moves", options->movesPath, "one command a line")->required()->type_name("MOVES");
    AddDataOptions(*command, options->dataDir, options->language, options->intro);
    // Fetched back by name because AddDataOptions returns nothing. Saving or resuming without
    // --data-dir is a parse error, since a temporary folder is removed at the end and could not
    // carry a run over.
    CLI::Option* dataDir = command->get_option("--data-dir");
    // The least value 0 means a stop right after the deal; it also keeps a typed value apart from
    // the default -1, which plays every command.
    AddNumberOption(*command, "--save-after", options->saveAfter, "K",
                    "stops after command K, leaving the saved run in DIR", 0)
        ->needs(dataDir);
    command->add_flag("--resume", options->resume, "goes on with the run saved in DIR")->needs(dataDir);
    return {command, [options, &out, &err, &video] { return RunReplay(*options, video, out, err); }};
}

Subcommand AddPlay(CLI::App& driver, std::ostream& out, std::ostream& err, VideoLibrary& video) {
    auto options = std::make_shared<PlayOptions>();
    CLI::App* command = driver.add_subcommand("play", "balance runs with a random policy");
    // Zero runs are accepted; RunPlay then divides its means by 1.
    AddNumberOption(*command, "--games", options->games, "N", "how many runs", 0)->required();
    AddNumberOption(*command, "--seed", options->seed, "S", "the policy's and the game's generator");
    AddDataOptions(*command, options->dataDir, options->language, options->intro);
    return {command, [options, &out, &err, &video] { return RunPlay(*options, video, out, err); }};
}

Subcommand AddTutorial(CLI::App& driver, std::ostream& out, std::ostream& err, VideoLibrary& video) {
    auto options = std::make_shared<TutorialOptions>();
    CLI::App* command = driver.add_subcommand("tutorial", "plays the first-run tutorial");
    command->add_option("--moves", options->movesPath, "one command a line")->required()->type_name("MOVES");
    AddDataOptions(*command, options->dataDir, options->language, options->intro);
    return {command, [options, &out, &err, &video] { return RunTutorial(*options, video, out, err); }};
}

// The video library goes unused here, but the parameter is needed to fit SubcommandMaker.
Subcommand AddUpdateCheck(CLI::App& driver, std::ostream& out, std::ostream& err, VideoLibrary&) {
    auto options = std::make_shared<UpdateCheckOptions>();
    CLI::App* command = driver.add_subcommand("update-check", "runs the store logic's update check");
    command->add_option("--data-dir", options->dataDir, "where prefs.sqlite is written")->type_name("DIR");
    command
        ->add_option_function<std::string>(
            "--channel",
            [options](const std::string& name) {
                // An unknown name leaves the optional empty, and the ValidationError thrown for it
                // is a parse error, so it ends with the usage and status 2.
                options->channel = ChannelTypeNamed(name);
                if (!options->channel) throw CLI::ValidationError("--channel", "no channel is named " + name);
            },
            "the configured channel (GooglePlay, AppleStore, HYKB, ...)")
        ->type_name("NAME");
    // AddNumberOption needs a plain int, while the field is an optional whose empty state means
    // the settings' value. The number lands in this holder and is copied only if the option was
    // given, so `--cur-version 0` differs from no option.
    auto version = std::make_shared<int>(0);
    AddNumberOption(*command, "--cur-version", *version, "N", "the build number compared with the store's");
    command
        ->add_option_function<std::string>(
            "--network",
            [options](const std::string& mode) {
                if (mode != "auto" && mode != "on" && mode != "off")
                    throw CLI::ValidationError("--network", "auto, on or off, not " + mode);
                // Only the three checked words get this far, so the last branch is `auto`.
                options->network = mode == "on"    ? UpdateCheckOptions::Network::On
                                   : mode == "off" ? UpdateCheckOptions::Network::Off
                                                   : UpdateCheckOptions::Network::Auto;
            },
            "whether the device counts as having a network")
        ->type_name("auto|on|off");
    // The same detour as for the build number: this 0 is a placeholder that is not copied unless
    // the option was given.
    auto timeout = std::make_shared<double>(0);
    AddNumberOption(*command, "--timeout", *timeout, "S", "the transfer's time-out in seconds", 0.001);
    command
        ->add_option_function<std::string>(
            "--press",
            [options](const std::string& which) {
                if (which != "ok" && which != "cancel")
                    throw CLI::ValidationError("--press", "ok or cancel, not " + which);
                options->press =
                    which == "ok" ? UpdateCheckOptions::Press::Ok : UpdateCheckOptions::Press::Cancel;
            },
            "then presses the prompt's update or dismiss button")
        ->type_name("ok|cancel");
    // The copying waits for `run` because count() tells whether an option was given only after the
    // parse. `command` points into the Driver's app, so the Driver must still be alive here.
    return {command, [options, version, timeout, command, &out, &err] {
                if (command->count("--cur-version")) options->curVersion = *version;
                if (command->count("--timeout")) options->timeoutSeconds = *timeout;
                return RunUpdateCheck(*options, out, err);
            }};
}

// Every command of the driver; a new one is a maker here.
constexpr SubcommandMaker kCommands[] = {AddReplay, AddPlay, AddTutorial, AddUpdateCheck};

// For listing the commands, which runs none.
class NoClips final : public VideoLibrary {
  public:
    std::unique_ptr<VideoDecoder> Open(const std::filesystem::path&, std::string& error) override {
        error = "no clips are played here";
        return nullptr;
    }
};

// Has to stay where it was built: the --log flag writes to the `log` member by address, and the
// commands point into `app`.
struct Driver {
    CLI::App app{"the game without a window"};
    bool log = false;
    std::vector<Subcommand> commands;

    Driver(std::ostream& out, std::ostream& err, VideoLibrary& video, const std::string& program) {
        app.name(program);
        // Without a name this removes CLI11's built-in help flag, so `--help` counts as an unknown
        // option and ends with the usage and status 2.
        app.set_help_flag();
        app.add_flag("--log", log, "writes the game's log lines to stderr");
        // No command at all passes CLI11's own check; RunSimCommandLine tests for that case after
        // the parse.
        app.require_subcommand(0, 1);
        for (SubcommandMaker make : kCommands) {
            commands.push_back(make(app, out, err, video));
            commands.back().command->set_help_flag();
            commands.back().command->fallthrough();  // --log after the command's name
        }
    }

    // The first line starts with "usage: " and the others with seven spaces, the same width, so
    // the commands line up.
    std::string Usage() const {
        std::string usage;
        for (const Subcommand& c : commands)
            usage +=
                (usage.empty() ? "usage: " : "       ") + app.get_name() + " " + Synopsis(*c.command) + "\n";
        return usage + "       (--log anywhere writes the game's log lines to stderr)\n";
    }
};

}  // namespace

// A given path is used as it stands and not marked temporary, so Discard leaves it alone. For an
// empty one, mkdtemp overwrites the six X's in `pattern` and creates the folder.
DataFolder::DataFolder(const std::string& given) : path_(given) {
    if (!path_.empty()) return;
    std::string pattern = (std::filesystem::temp_directory_path() / "torvane-sim-XXXXXX").string();
    if (mkdtemp(pattern.data())) {
        path_ = pattern;
        temporary_ = true;
    }
}

DataFolder::~DataFolder() { Discard(); }

// Clearing `temporary_` makes a second call do nothing, as when the destructor follows a call by
// hand. The error_code overload keeps a failed removal from throwing out of the destructor, which
// would end the program.
void DataFolder::Discard() {
    if (!temporary_) return;
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
    temporary_ = false;
}

// The names come from the makers themselves, so a command added to kCommands appears here without
// a second list.
std::vector<std::string> SimCommandNames() {
    std::ostringstream unused;
    NoClips noClips;
    Driver driver(unused, unused, noClips, "torvane-sim");
    std::vector<std::string> names;
    for (const Subcommand& c : driver.commands) names.push_back(c.command->get_name());
    return names;
}

int RunSimCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                      VideoLibrary& video, const std::string& program) {
    Driver driver(out, err, video, program);
    // CLI11 takes arguments from the back of the vector: `play --games 3` goes in as `3 --games
    // play`.
    std::vector<std::string> reversed(args.rbegin(), args.rend());  // the order CLI11 takes
    try {
        driver.app.parse(reversed);
        // Thrown inside the try so that a line without a command is reported like any other parse
        // error.
        if (driver.app.get_subcommands().empty()) throw CLI::RequiredError("a command");
    } catch (const CLI::ParseError& e) {
        err << driver.app.get_name() << ": " << e.what() << "\n" << driver.Usage();
        return 2;
    }
    // Comes before the data lookup so that the line naming the data folder is logged too.
    if (driver.log) Log::SetEnabled(true);
    // Before any command builds the game: without its data it would run on blank pictures and
    // missing texts.
    if (AssetsLookup assets = LocateAssets(); !assets.Found()) {
        err << driver.app.get_name() << ": " << assets.Error() << "\n";
        return kNoDataStatus;
    } else {
        Log::Info("shell", "data folder {}", assets.folder.string());
    }
    // At most one command can have parsed, so the first match is the chosen one.
    for (const Subcommand& c : driver.commands)
        if (c.command->parsed()) return c.run();
    return 2;
}

}  // namespace torvane
