// One clip opened ahead, on a thread of its own, while the game starts: the intro's file is read and
// its first pictures decoded beside the window's start, instead of in the first frames. Two by
// default: the first frame shows the first picture and looks at the second to learn that it is not
// due yet, so it waits for no decode. The first is converted to RGBA too; the second only decoded,
// its time known, its pixels made when it is due (under the fade from black, the cost of a
// conversion), so that no picture is held beside the one the first frame shows. They are held only
// until those frames take them. The first Open of that clip hands over what was done (or why it
// failed); any other clip, and that clip again, opens through the library as usual. The library must
// outlive this.
#pragma once

#include "platform/VideoDecoder.h"

#include <future>

namespace torvane {

class PrefetchedVideo final : public VideoLibrary {
  public:
    PrefetchedVideo(VideoLibrary& library, std::filesystem::path file, int pictures = 2);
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
