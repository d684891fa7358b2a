// Names for the screenshots the shell saves (F12): screenshot-N.png, numbered after the highest one
// already in the folder, so a later session never writes over an earlier session's pictures.
#pragma once

#include <filesystem>

namespace torvane {

// The folder's next free screenshot file; the folder need not exist yet.
std::filesystem::path NextScreenshotFile(const std::filesystem::path& folder);

}  // namespace torvane
