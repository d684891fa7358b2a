#include "platform/webm/RgbaConverter.h"

extern "C" {
#include <libswscale/swscale.h>
}

#include <cstring>

namespace torvane {
namespace {

constexpr std::size_t kRowPadding = 64;

AVPixelFormat PixelFormat(YuvPicture::Layout layout) {
    switch (layout) {
        case YuvPicture::Layout::k422:
            return AV_PIX_FMT_YUV422P;
        case YuvPicture::Layout::k440:
            return AV_PIX_FMT_YUV440P;
        case YuvPicture::Layout::k444:
            return AV_PIX_FMT_YUV444P;
        case YuvPicture::Layout::k420:
            break;
    }
    return AV_PIX_FMT_YUV420P;
}

}  // namespace

void RgbaConverter::ScaleFreer::operator()(SwsContext* s) const {
    sws_freeContext(s);
}

RgbaConverter::RgbaConverter() = default;
RgbaConverter::~RgbaConverter() = default;

bool RgbaConverter::Convert(const YuvPicture& in, VideoPicture& out) {
    const int w = in.width, h = in.height;
    scale_.reset(sws_getCachedContext(scale_.release(), w, h, PixelFormat(in.layout), w, h, AV_PIX_FMT_RGBA,
                                      SWS_BILINEAR, nullptr, nullptr, nullptr));
    if (!scale_) return false;
    out.width = w;
    out.height = h;
    // swscale's vector code writes whole blocks, past the end of a row: it converts into padded rows
    // in the picture's own buffer, which are then moved together to the picture's width (a row only
    // ever moves down in memory, onto rows already moved).
    const std::size_t row = static_cast<std::size_t>(w) * 4;
    const std::size_t paddedRow = (row + kRowPadding - 1) / kRowPadding * kRowPadding;
    out.rgba.resize(paddedRow * static_cast<std::size_t>(h) + kRowPadding);
    std::uint8_t* planes[4] = {out.rgba.data(), nullptr, nullptr, nullptr};
    int strides[4] = {static_cast<int>(paddedRow), 0, 0, 0};
    const std::uint8_t* const source[4] = {in.planes[0], in.planes[1], in.planes[2], nullptr};
    const int sourceStrides[4] = {in.strides[0], in.strides[1], in.strides[2], 0};
    sws_scale(scale_.get(), source, sourceStrides, 0, h, planes, strides);
    if (paddedRow != row)
        for (int y = 1; y < h; ++y)
            std::memmove(out.rgba.data() + row * static_cast<std::size_t>(y),
                         out.rgba.data() + paddedRow * static_cast<std::size_t>(y), row);
    out.rgba.resize(row * static_cast<std::size_t>(h));
    return true;
}

}  // namespace torvane
