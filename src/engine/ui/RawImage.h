// A picture given as pixels rather than by resource path: a video's current frame. The owner keeps
// the pixels alive and calls SetPixels for each new picture; the renderer uploads them to a streaming
// texture when the revision moved and draws them over the RectTransform rectangle (fitted inside it,
// keeping the picture's proportions, with preserveAspect). Catches no pointer.
#pragma once

#include "engine/ui/Graphic.h"

#include <cstdint>

namespace torvane {

class RawImage : public Graphic {
  public:
    RawImage() : Graphic(false) {}

    // RGBA, rows top down, `width` * `height` * 4 bytes; nullptr shows nothing.
    void SetPixels(int width, int height, const std::uint8_t* rgba) {
        width_ = width;
        height_ = height;
        pixels_ = rgba;
        ++revision_;
    }
    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::uint8_t* Pixels() const { return pixels_; }
    // Moves with every SetPixels.
    std::uint64_t Revision() const { return revision_; }

    bool preserveAspect = true;

  private:
    int width_ = 0, height_ = 0;
    const std::uint8_t* pixels_ = nullptr;
    std::uint64_t revision_ = 0;
};

}  // namespace torvane
