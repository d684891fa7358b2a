// The game's entry point: `torvane [options]` opens the game window (the options are listed by the
// usage it prints for a bad command line); `torvane play|replay ...` runs the headless driver, as
// torvane-sim does.
#include "GameMain.h"
#include "platform/webm/WebmModule.h"
#include "sim/CliSupport.h"
#include "sim/Drivers.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <iostream>
#include <string>
#include <vector>

namespace {

// "540x960": two positive decimal sizes.
bool ParseWindowSize(const std::string& text, int& width, int& height) {
    // Each number has to end exactly where its part of the text ends, so "540x960px" and "540
    // x960" are refused. from_chars takes a minus sign, which is why the sizes are also compared
    // with zero. The results are written before the final check: "540x0" returns false but leaves
    // 540 and 0 behind, so a caller must not use them after a failure.
    auto x = text.find('x');
    if (x == std::string::npos) return false;
    const char* end = text.data() + text.size();
    auto [wEnd, wError] = std::from_chars(text.data(), text.data() + x, width);
    auto [hEnd, hError] = std::from_chars(text.data() + x + 1, end, height);
    return wError == std::errc() && wEnd == text.data() + x && hError == std::errc() && hEnd == end &&
           width > 0 && height > 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::vector<std::string> simCommands = torvane::SimCommandNames();
    // Only the first argument selects the driver, and it is tested before the game's options are
    // parsed, so the driver gets its arguments untouched, command name included.
    if (!args.empty() && std::find(simCommands.begin(), simCommands.end(), args[0]) != simCommands.end()) {
        torvane::WebmModuleVideo video(torvane::FindWebmModule());
        return torvane::RunSimCommandLine(args, std::cout, std::cerr, video, "torvane");
    }

    torvane::GameOptions options;
    CLI::App app{"Torvane", "torvane"};
    // Called without a name, this removes CLI11's built-in help option, so --help is refused like
    // an unknown option and ends in the usage text below.
    app.set_help_flag();
    app.add_option("--data-dir", options.dataDir, "records; default the per-user data folder")
        ->type_name("DIR");
    app.add_option("--lang", options.language, "Chinese-S, Chinese-T or English")->type_name("NAME");
    app.add_option_function<std::string>(
           "--window",
           [&options](const std::string& text) {
               // The sizes go straight into the options even when the text is bad. That does no
               // harm because the ValidationError is a ParseError: the handler below returns
               // before RunGame can see them.
               if (!ParseWindowSize(text, options.width, options.height))
                   throw CLI::ValidationError("--window", "not a size like 540x960: " + text);
           },
           "the window's size in pixels")
        ->type_name("WxH");
    app.add_flag("--software", options.softwareRenderer, "SDL's software renderer");
    app.add_flag_callback(
        "--whole-frames", [&options] { options.partialPresent = false; }, "swap every frame whole");
    app.add_option("--screenshot-dir", options.screenshotDir, "where F12 saves screenshots")
        ->type_name("DIR");
    torvane::AddNumberOption(app, "--seed", options.seed, "S", "the game's generator");
    torvane::AddNumberOption(app, "--autoplay", options.autoplaySeconds, "SECONDS",
                             "the game plays itself, then prints its frame times", 0);
    app.add_flag("--log", options.log, "the game's log lines on stderr");
    app.add_flag("--debug", options.debug, "the developers' keys (A: the game-over screen)");

    std::vector<std::string> reversed(args.rbegin(), args.rend());  // the order CLI11 takes
    try {
        app.parse(reversed);
    } catch (const CLI::ParseError& e) {
        // Joins the names with bars and puts none before the first, as in "play|replay".
        std::string commands;
        for (const std::string& name : simCommands) commands += (commands.empty() ? "" : "|") + name;
        std::cerr << "torvane: " << e.what() << "\n"
                  << "usage: " << torvane::Synopsis(app) << "\n"
                  << "       torvane " << commands << " ... (the headless driver)\n";
        return 2;
    }
    return torvane::RunGame(options);
}
