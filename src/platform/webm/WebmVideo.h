// Video clips in WebM: the file is read whole and indexed by our own reader (WebmReader), its first
// VP9 track decoded by libvpx and turned into RGBA by libswscale, its first Opus track decoded whole
// by libopus when the clip opens (clips are a few seconds). Pictures are decoded one at a time as
// they are asked for, so a clip never sits in memory uncompressed. A picture is due at its block's
// time stamp, counted from the track's first block.
#pragma once

#include "platform/VideoDecoder.h"

namespace torvane {

class WebmVideo : public VideoLibrary {
  public:
    std::unique_ptr<VideoDecoder> Open(const std::filesystem::path& file, std::string& error) override;
};

}  // namespace torvane
