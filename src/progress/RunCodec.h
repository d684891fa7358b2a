// The saved run's body: one "name value" line per number, the cells as 25 words ("Spear3"), and the
// generator's state last. Reading is strict: a missing, repeated, unknown or out-of-range value makes
// the whole run unreadable, never a half-restored board.
#pragma once

#include "board/RunState.h"

#include <optional>
#include <string>

namespace torvane {

// The layout of the body this version writes; a saved run of another layout is not resumed.
inline constexpr int kRunLayout = 1;

std::string EncodeRun(const RunState& run);
// The run, or nullopt with `why` saying what is wrong. The generator's text is not checked here.
std::optional<RunState> DecodeRun(const std::string& body, std::string& why);

}  // namespace torvane
