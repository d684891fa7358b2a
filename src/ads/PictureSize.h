// The natural size of the game's pictures, as the fitters need it: the width and height written on
// an SVG picture's root element, in canvas units.
#pragma once

#include "engine/Vector.h"

#include <filesystem>
#include <functional>
#include <string>

namespace torvane {

// For "UI/Art/AdsImage/QQ" reads <assets>/UI/Art/AdsImage/QQ.svg; {0, 0} (logged) when it cannot.
std::function<Vec2(const std::string& sprite)> SvgPictureSizes(std::filesystem::path assets);

}  // namespace torvane
