// Decoded YUV pictures turned into the game's RGBA pictures by libswscale, bilinear, with swscale's
// own colour defaults (BT.601, limited range). Its context is kept from one picture to the next.
#pragma once

#include "platform/VideoDecoder.h"

#include <cstdint>
#include <memory>
#include <vector>

struct SwsContext;

namespace torvane {

struct YuvPicture {
    enum class Layout { k420, k422, k440, k444 };  // how the two colour planes are subsampled
    Layout layout = Layout::k420;
    int width = 0, height = 0;
    const std::uint8_t* planes[3] = {};
    int strides[3] = {};
};

class RgbaConverter {
  public:
    RgbaConverter();
    ~RgbaConverter();
    RgbaConverter(const RgbaConverter&) = delete;
    RgbaConverter& operator=(const RgbaConverter&) = delete;

    // `in` into `out` (size and pixels; its time is left alone). False when swscale has no conversion.
    bool Convert(const YuvPicture& in, VideoPicture& out);

  private:
    struct ScaleFreer {
        void operator()(SwsContext* s) const;
    };
    std::unique_ptr<SwsContext, ScaleFreer> scale_;
};

}  // namespace torvane
