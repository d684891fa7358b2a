// A picture held in memory as 24-bit RGB rows, top row first: what a camera snapshot gives and a PNG
// file is written from.
#pragma once

#include <cstdint>
#include <vector>

namespace torvane {

struct Texture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // width * height * 3 bytes

    bool IsEmpty() const { return width <= 0 || height <= 0; }
};

}  // namespace torvane
