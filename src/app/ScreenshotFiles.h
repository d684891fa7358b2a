// Names for the screenshots the shell saves (F12, and the shared pictures of a score off Android):
// prefix-N.png, numbered after the highest one already in the folder, so a later session never
// writes over an earlier session's pictures; and the developers' numbered store screenshots.
#pragma once

#include "app/EChannelType.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace torvane {

// The folder's next free file named prefix + number + ".png"; the folder need not exist yet.
std::filesystem::path NextScreenshotFile(const std::filesystem::path& folder,
                                         std::string_view prefix = "screenshot-");

// The developers' screenshot (the S key): prefix, the channel's name, width "X" height "_", the
// counter, ".png" ("shot_None1080X1920_0.png"). The counter starts again with every launch, so a
// later session writes over the files of an earlier one.
std::string DeveloperScreenshotName(std::string_view prefix, EChannelType channel, int width, int height,
                                    int counter);

}  // namespace torvane
