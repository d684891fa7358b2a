/*
 * Turns a press of S into a capture request named with the counter, which then advances so the
 * next press gets another name.
 */
#include "app/ScreenShot.h"

#include "app/ScreenshotFiles.h"
#include "engine/ScreenCaptures.h"

namespace torvane {

bool ScreenShot::Press(Key key, int width, int height, ScreenCaptures& captures,
                       const std::filesystem::path& folder) {
    if (key != Key::S) return false;
    captures.Request(folder / DeveloperScreenshotName(prefix, channelType, width, height, i));
    ++i;
    return true;
}

}  // namespace torvane
