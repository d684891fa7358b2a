// A video clip as the game sees it: its pictures one after another, each with the time it is due
// (seconds from the clip's start, from its time stamps), and its sound decoded whole. The real backend
// reads WebM with libvpx and libopus (WebmVideo); ScriptedVideo is the test double. A clip is opened
// through a VideoLibrary, which says why a clip cannot be played instead of handing out a decoder that
// cannot play.
#pragma once

#include "platform/PcmSound.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace torvane {

struct VideoPicture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, rows top down
    double seconds = 0;              // when it is due, from the clip's start
};

class VideoDecoder {
  public:
    enum class Result { Picture, End, Error };

    virtual ~VideoDecoder() = default;

    // The next picture in presentation order into `picture`, whose buffer is reused. Error (with the
    // reason in `error`) when the clip breaks off; no picture follows an End or an Error.
    virtual Result NextPicture(VideoPicture& picture, std::string& error) = 0;
    // How long one picture stays up (the last one too), from the clip's frame rate.
    virtual double FrameSeconds() const = 0;
    // The sound track; empty when the clip has none (or it cannot be decoded: the pictures still play).
    virtual const PcmSound& Sound() const = 0;
};

class VideoLibrary {
  public:
    virtual ~VideoLibrary() = default;
    // nullptr, with the reason in `error`, when `file` is missing or holds no decodable pictures.
    virtual std::unique_ptr<VideoDecoder> Open(const std::filesystem::path& file, std::string& error) = 0;
};

}  // namespace torvane
