// The game's intro clip as it must decode, whichever library opens it: every picture in order, at its
// time, with the pixels the game has always shown.
#pragma once

#include "platform/VideoDecoder.h"

namespace torvane::test {

// Opens `clipFile` (the intro) with `library` and checks each picture's size, time and pixels.
void ExpectTheIntroPictures(VideoLibrary& library, const std::filesystem::path& clipFile);

}  // namespace torvane::test
