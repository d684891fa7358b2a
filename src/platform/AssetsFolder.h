// Where the game's data folder is. An installed program finds it beside itself, in
// <prefix>/share/torvane/ next to <prefix>/bin/; a program in the build tree finds it through a marker
// file that CMake writes beside it (so no source path is compiled into a binary that may be installed);
// $TORVANE_ASSETS, when set, overrides both. A folder counts only when it holds the probe file, so a
// stray empty folder is never taken for the data.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace torvane {

// Beside a program in the build tree: a line with the data folder's path, then a line with the folder of
// the assets the build generated (same layout).
inline constexpr const char* kAssetsMarkerFile = "torvane-assets.path";
// From a program in <prefix>/bin/ to its data.
inline constexpr const char* kInstalledAssetsFolder = "../share/torvane";

struct AssetsLookup {
    std::filesystem::path folder;     // empty when none was found
    std::filesystem::path generated;  // the generated assets: `folder` itself, but in a build tree
    std::vector<std::string> tried;   // every place looked at, with why it was not taken
    bool Found() const { return !folder.empty(); }
    // One message naming every place that was looked at.
    std::string Error() const;
};

// `overrideFolder` is $TORVANE_ASSETS (nullptr or empty when unset): when set it is the only place
// looked at, so a wrong override is reported instead of silently passed over. `probe` is a file
// every data folder holds.
AssetsLookup FindAssetsFolder(const std::filesystem::path& programFolder, const char* overrideFolder,
                              const std::string& probe);

// The folder of the running program, from /proc/self/exe; empty when it cannot be read.
std::filesystem::path ExecutableFolder();

}  // namespace torvane
