/*
 * Finds a picture's size by searching the start of its SVG file as text, without an XML parser.
 * The returned function reads the file again on each call.
 */
#include "ads/PictureSize.h"

#include "engine/Log.h"

#include <charconv>
#include <fstream>

namespace torvane {
namespace {

// The number in `name="123"` of the first tag of `head`; 0 when there is none.
float Attribute(const std::string& head, const std::string& name) {
    auto tagEnd = head.find('>');
    // The leading space keeps "width" from matching inside "stroke-width".
    auto at = head.find(" " + name + "=\"");
    if (at == std::string::npos || at > tagEnd) return 0;
    // The 3 skips the space, the equals sign and the quote. Parsing stops at the first character
    // that is no number, so "120px" gives 120.
    const char* first = head.data() + at + name.size() + 3;
    float value = 0;
    std::from_chars(first, head.data() + head.size(), value);
    return value;
}

}  // namespace

std::function<Vec2(const std::string& sprite)> SvgPictureSizes(std::filesystem::path assets) {
    return [assets](const std::string& sprite) -> Vec2 {
        std::ifstream in(assets / (sprite + ".svg"), std::ios::binary);
        // Only the first 512 bytes are searched. A missing file reads as empty and gives {0, 0}.
        std::string head(512, '\0');
        in.read(head.data(), static_cast<std::streamsize>(head.size()));
        head.resize(static_cast<std::size_t>(in.gcount()));
        auto svg = head.find("<svg");
        Vec2 size = svg == std::string::npos
                        ? Vec2{}
                        : Vec2{Attribute(head.substr(svg), "width"), Attribute(head.substr(svg), "height")};
        if (size.x <= 0 || size.y <= 0) Log::Error("ui", "no size for the picture {}", sprite);
        return size;
    };
}

}  // namespace torvane
