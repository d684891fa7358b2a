/*
 * Finds the pictures folder by trying sources in order, where an unusable value falls through to
 * the next one, and shortens a folder for display. Both functions read variables through the
 * caller's function if one is given, else from the process.
 */
#include "platform/PicturesFolder.h"

#include <cstdlib>
#include <fstream>
#include <string>

namespace torvane {
namespace {

// A value of user-dirs.dirs ("$HOME/Bilder" or "/abs/path") as a path; empty when unusable.
std::filesystem::path Expand(std::string value, const std::filesystem::path& home) {
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    if (value.rfind("$HOME", 0) == 0) {
        // The leading slash is dropped because joining an absolute path would replace home:
        // "$HOME/Bilder" leaves "Bilder" to append, and "$HOME" alone gives home itself.
        std::filesystem::path rest = std::filesystem::path(value.substr(5)).relative_path();
        return rest.empty() ? home : home / rest;
    }
    std::filesystem::path path(value);
    return path.is_absolute() ? path : std::filesystem::path();
}

}  // namespace

std::filesystem::path PicturesFolder(const std::function<const char*(const char*)>& environment) {
    auto get = [&](const char* name) -> std::string {
        const char* value = environment ? environment(name) : std::getenv(name);
        return value ? value : "";
    };
    std::filesystem::path home = get("HOME");
    if (std::string set = get("XDG_PICTURES_DIR"); !set.empty()) {
        if (auto path = Expand(set, home); !path.empty()) return path;
    }
    std::filesystem::path config = get("XDG_CONFIG_HOME");
    if (config.empty() || !config.is_absolute()) config = home / ".config";
    std::ifstream dirs(config / "user-dirs.dirs");
    // A missing file yields no lines, so the search ends at the default below.
    for (std::string line; std::getline(dirs, line);) {
        constexpr std::string_view kKey = "XDG_PICTURES_DIR=";
        if (line.rfind(kKey, 0) != 0) continue;
        // An entry that names the home folder itself is passed over, as xdg-user-dirs marks a
        // disabled folder that way.
        if (auto path = Expand(line.substr(kKey.size()), home); !path.empty() && path != home) return path;
    }
    return home / "Pictures";
}

std::string HomeRelative(const std::filesystem::path& folder,
                         const std::function<const char*(const char*)>& environment) {
    const char* value = environment ? environment("HOME") : std::getenv("HOME");
    std::filesystem::path home = value ? value : "";
    if (home.empty() || !home.is_absolute()) return folder.string();
    // Compares the text of the paths only. With home /home/u, /home/u/Art gives "Art" and is shown
    // as "~/Art", while /srv/art gives "../../srv/art" and is shown unchanged.
    std::filesystem::path relative = folder.lexically_relative(home);
    if (relative.empty() || *relative.begin() == "..") return folder.string();
    return relative == "." ? std::string("~") : "~/" + relative.string();
}

}  // namespace torvane
