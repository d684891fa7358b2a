// libvpx's VP9 decoder behind a few calls: compressed frames in, decoded YUV pictures out (a frame
// the stream hides, such as an alternate reference, gives none). A picture stays valid until the
// next Decode or Flush.
#pragma once

#include "platform/webm/RgbaConverter.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace torvane {

class Vp9Decoder {
  public:
    // nullptr, with libvpx's reason in `error`, when the decoder cannot start.
    static std::unique_ptr<Vp9Decoder> Open(std::string& error);
    ~Vp9Decoder();
    Vp9Decoder(const Vp9Decoder&) = delete;
    Vp9Decoder& operator=(const Vp9Decoder&) = delete;

    // One compressed frame; false, with the reason in `error`, when libvpx refuses it.
    bool Decode(std::span<const std::uint8_t> frame, std::string& error);
    // Tells the decoder the stream has ended, so it gives up any picture it still holds.
    bool Flush(std::string& error);
    // The next picture the last Decode or Flush gave; nullopt when there is none (more), or, with
    // the reason in `error`, when it is in a layout that cannot be converted (high bit depths).
    std::optional<YuvPicture> NextPicture(std::string& error);

  private:
    struct Context;
    explicit Vp9Decoder(std::unique_ptr<Context> context);
    bool Fail(std::string& error) const;
    std::unique_ptr<Context> context_;
};

}  // namespace torvane
