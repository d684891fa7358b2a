// Video clips decoded with FFmpeg: libavformat reads the file, libavcodec decodes its first video
// stream and its first audio stream, libswscale turns pictures into RGBA, and the sound is converted
// sample by sample to 16-bit PCM (at most two channels). The sound is decoded
// whole when the clip opens (clips are a few seconds); pictures are decoded one at a time as they
// are asked for, so a clip never sits in memory uncompressed.
#pragma once

#include "platform/VideoDecoder.h"

namespace torvane {

class FfmpegVideo : public VideoLibrary {
  public:
    std::unique_ptr<VideoDecoder> Open(const std::filesystem::path& file, std::string& error) override;
};

}  // namespace torvane
