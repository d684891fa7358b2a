// The user's pictures folder, by the xdg-user-dirs conventions: XDG_PICTURES_DIR from the
// environment, else from user-dirs.dirs in the configuration folder (XDG_CONFIG_HOME, else
// ~/.config), where "$HOME/" stands for the home folder; else ~/Pictures.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace torvane {

// `environment` reads a variable (nullptr when unset); the process's own by default.
std::filesystem::path PicturesFolder(const std::function<const char*(const char*)>& environment = {});

// A folder as a player reads it: under the home folder it starts with "~".
std::string HomeRelative(const std::filesystem::path& folder,
                         const std::function<const char*(const char*)>& environment = {});

}  // namespace torvane
