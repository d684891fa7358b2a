// The developers' store screenshots: each press of S saves the screen as a numbered picture whose
// name records the channel and the resolution. A developer aid, so the frame loop hands it keys
// only with --debug.
#pragma once

#include "app/EChannelType.h"
#include "engine/Key.h"

#include <filesystem>
#include <string>

namespace torvane {

class ScreenCaptures;

class ScreenShot {
  public:
    std::string prefix = "shot_";
    EChannelType channelType = EChannelType::None;
    int i = 0;

    // On S: the next screenshot in `folder`, of the screen's `width` x `height`, once this frame is
    // drawn. True when the key was S.
    bool Press(Key key, int width, int height, ScreenCaptures& captures, const std::filesystem::path& folder);
};

}  // namespace torvane
