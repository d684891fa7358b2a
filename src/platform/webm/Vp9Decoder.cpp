/*
 * Wraps a libvpx decoder context so that callers see only spans, pictures and error strings. Open
 * starts the codec and hands it to a Context, which owns it from then on. Each Decode or Flush
 * begins a new round of output, and NextPicture is then called until it gives nothing. The
 * iterator in the Context links the two steps.
 */
#include "platform/webm/Vp9Decoder.h"

#include <vpx/vp8dx.h>
#include <vpx/vpx_decoder.h>

#include <fmt/format.h>

namespace torvane {

struct Vp9Decoder::Context {
    vpx_codec_ctx_t codec{};
    // Where NextPicture stands in the output of the last Decode or Flush; null means at its start.
    vpx_codec_iter_t iterator = nullptr;
    ~Context() { vpx_codec_destroy(&codec); }
};

Vp9Decoder::Vp9Decoder(std::unique_ptr<Context> context) : context_(std::move(context)) {}
// Defined here because the header only declares Context, and unique_ptr needs the whole type to
// delete it.
Vp9Decoder::~Vp9Decoder() = default;

std::unique_ptr<Vp9Decoder> Vp9Decoder::Open(std::string& error) {
    vpx_codec_dec_cfg_t config{};
    config.threads = 1;
    vpx_codec_ctx_t codec{};
    if (vpx_codec_dec_init(&codec, vpx_codec_vp9_dx(), &config, 0) != VPX_CODEC_OK) {
        // The message is copied out before the context it is read from is destroyed.
        error = fmt::format("libvpx: {}", vpx_codec_error(&codec));
        vpx_codec_destroy(&codec);
        return nullptr;
    }
    auto context = std::make_unique<Context>();
    // The codec handle is copied by value and the local one is not destroyed on this path, so
    // Context is its single owner.
    context->codec = codec;
    return std::unique_ptr<Vp9Decoder>(new Vp9Decoder(std::move(context)));
}

bool Vp9Decoder::Fail(std::string& error) const {
    // The detail is optional and may be null, in which case the separator goes too. The result is
    // false so that callers can return this call directly.
    const char* detail = vpx_codec_error_detail(&context_->codec);
    error = fmt::format("libvpx: {}{}{}", vpx_codec_error(&context_->codec), detail ? ": " : "",
                        detail ? detail : "");
    return false;
}

bool Vp9Decoder::Decode(std::span<const std::uint8_t> frame, std::string& error) {
    context_->iterator = nullptr;
    if (frame.empty()) return true;  // an empty block holds no picture; libvpx would take it for a flush
    if (vpx_codec_decode(&context_->codec, frame.data(), static_cast<unsigned>(frame.size()), nullptr, 0) !=
        VPX_CODEC_OK)
        return Fail(error);
    return true;
}

bool Vp9Decoder::Flush(std::string& error) {
    context_->iterator = nullptr;
    // Null data with size zero is how libvpx is told to flush.
    if (vpx_codec_decode(&context_->codec, nullptr, 0, nullptr, 0) != VPX_CODEC_OK) return Fail(error);
    return true;
}

std::optional<YuvPicture> Vp9Decoder::NextPicture(std::string& error) {
    const vpx_image_t* image = vpx_codec_get_frame(&context_->codec, &context_->iterator);
    // `error` is untouched here, so a caller can tell the end from an unsupported layout only if
    // it cleared the string beforehand.
    if (!image) return std::nullopt;
    YuvPicture picture;
    switch (image->fmt) {
        case VPX_IMG_FMT_I420:
            picture.layout = YuvPicture::Layout::k420;
            break;
        case VPX_IMG_FMT_I422:
            picture.layout = YuvPicture::Layout::k422;
            break;
        case VPX_IMG_FMT_I440:
            picture.layout = YuvPicture::Layout::k440;
            break;
        case VPX_IMG_FMT_I444:
            picture.layout = YuvPicture::Layout::k444;
            break;
        default:
            error = fmt::format("pictures in libvpx's format {:#x}", static_cast<unsigned>(image->fmt));
            return std::nullopt;
    }
    // The display size, not the stored one, which may be larger through alignment.
    picture.width = static_cast<int>(image->d_w);
    picture.height = static_cast<int>(image->d_h);
    for (int p = 0; p < 3; ++p) {
        // Only pointers are copied: the pixels stay in libvpx's buffers.
        picture.planes[p] = image->planes[p];
        picture.strides[p] = image->stride[p];
    }
    return picture;
}

}  // namespace torvane
