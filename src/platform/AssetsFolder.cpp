/*
 * Looks for the data folder in a fixed order: the override alone if there is one, then the
 * installed place, then the folder named by the build tree's marker. Each candidate goes through
 * Try, which either fills in the result or records why the place was refused, so a failed lookup
 * can list all of them in Error().
 */
#include "platform/AssetsFolder.h"

#include <fstream>
#include <system_error>

namespace torvane {
namespace {

// True when `folder` holds `probe`; otherwise `why` says what is wrong with it.
bool Holds(const std::filesystem::path& folder, const std::string& probe, std::string& why) {
    // The overloads taking an error_code do not throw, so an unreadable place is just one that
    // does not hold the data.
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        why = "no such folder";
        return false;
    }
    if (!std::filesystem::is_regular_file(folder / probe, error)) {
        why = "no " + probe + " in it";
        return false;
    }
    return true;
}

bool Try(AssetsLookup& lookup, const std::string& what, const std::filesystem::path& folder,
         const std::string& probe) {
    std::string why;
    if (Holds(folder, probe, why)) {
        // Both paths start out equal; only a marker's second line changes `generated` afterwards.
        // Normalizing turns "/opt/bin/../share/torvane" into "/opt/share/torvane".
        lookup.folder = lookup.generated = folder.lexically_normal();
        return true;
    }
    lookup.tried.push_back(what + " " + folder.string() + " (" + why + ")");
    return false;
}

}  // namespace

std::string AssetsLookup::Error() const {
    std::string message = "the game's data folder was not found; looked at:";
    for (const std::string& place : tried) message += "\n  " + place;
    return message;
}

AssetsLookup FindAssetsFolder(const std::filesystem::path& programFolder, const char* overrideFolder,
                              const std::string& probe) {
    AssetsLookup lookup;
    if (overrideFolder && *overrideFolder) {
        Try(lookup, "$TORVANE_ASSETS", overrideFolder, probe);
        return lookup;
    }
    if (programFolder.empty()) {
        lookup.tried.push_back("the program's own folder (unknown)");
        return lookup;
    }
    if (Try(lookup, "the installed data", programFolder / kInstalledAssetsFolder, probe)) return lookup;

    std::filesystem::path marker = programFolder / kAssetsMarkerFile;
    std::ifstream in(marker);
    std::string line;
    if (!in || !std::getline(in, line) || line.empty()) {
        lookup.tried.push_back("the build tree's marker " + marker.string() + " (not there)");
        return lookup;
    }
    // The order of the conditions matters: the second line is read only once the first has been
    // accepted as the data folder, and a missing or empty one leaves `generated` equal to
    // `folder`.
    if (Try(lookup, "the folder named by " + marker.string() + ":", line, probe) && std::getline(in, line) &&
        !line.empty())
        lookup.generated = std::filesystem::path(line).lexically_normal();
    return lookup;
}

std::filesystem::path ExecutableFolder() {
    std::error_code error;
    // The link names the running binary itself, whatever the working directory or the command
    // typed.
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : self.parent_path();
}

}  // namespace torvane
