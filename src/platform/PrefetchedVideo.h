// One clip opened ahead, on a thread of its own, while the game starts: the intro's file is read and
// its first pictures decoded beside the window's start, instead of in the first frames. Three by
// default: each frame shows its picture and looks at the next to learn that it is not due yet, and
// the second picture is the first the player sees (the intro fades in from black), so neither of
// the first two frames waits for a decode. The first two are converted to RGBA too; the third only
// decoded, its time known, its pixels made when it is due. They are held only until those frames
// take them. The first Open of that clip hands over what was done (or why it failed); any other clip,
// and that clip again, opens through the library as usual. The library must outlive this.
#pragma once

#include "platform/VideoDecoder.h"

#include <future>

namespace torvane {

class PrefetchedVideo final : public VideoLibrary {
  public:
    PrefetchedVideo(VideoLibrary& library, std::filesystem::path file, int pictures = 3);
    ~PrefetchedVideo() override;
    PrefetchedVideo(const PrefetchedVideo&) = delete;
    PrefetchedVideo& operator=(const PrefetchedVideo&) = delete;

    std::unique_ptr<VideoDecoder> Open(const std::filesystem::path& file, std::string& error) override;

  private:
    struct Ahead {
        std::unique_ptr<VideoDecoder> decoder;
        std::string error;
    };

    VideoLibrary& library_;
    std::filesystem::path file_;
    std::future<Ahead> ahead_;  // valid until handed over
};

}  // namespace torvane
