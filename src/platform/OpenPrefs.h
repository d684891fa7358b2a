// Opening the game's preferences at start-up. Whatever the device does, the game gets a working store:
// the SQLite file "prefs.sqlite" in the data folder; a fresh one if the old file cannot be used (the
// old file is moved aside, never overwritten or deleted, so a player's records can still be rescued);
// or, when nothing can be written there at all, a store in memory for this session.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/Prefs.h"

namespace torvane {

// The data folder is created if it does not exist.
std::unique_ptr<Prefs> OpenPrefs(const std::filesystem::path& dataDir);

}  // namespace torvane
