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

    // Moves on to the next picture in presentation order: Picture, with the time it is due in
    // `seconds`; End; or Error (the reason in `error`) when the clip breaks off. No picture follows an
    // End or an Error. Its pixels are made only when asked for, so a player can learn when the next
    // picture is due without holding a second picture.
    virtual Result Next(double& seconds, std::string& error) = 0;
    // The pixels of the picture Next moved to, once, into `picture` (its buffer reused, its time set).
    // False (with the reason in `error`) when they cannot be made: the clip has broken off.
    virtual bool Pixels(VideoPicture& picture, std::string& error) = 0;
    // Next, then its pixels.
    Result NextPicture(VideoPicture& picture, std::string& error) {
        double seconds = 0;
        Result result = Next(seconds, error);
        if (result == Result::Picture && !Pixels(picture, error)) return Result::Error;
        return result;
    }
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
