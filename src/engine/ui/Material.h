// How the renderer draws a UI element's pixels. An element without a material is drawn as it is; the
// grey material ("UI/Default Grey") draws it in shades of grey, picture and colour alike, for
// switched-off buttons and locked items.
#pragma once

#include <memory>
#include <string>

namespace torvane {

struct Material {
    static constexpr const char* kDefaultGrey = "UI/Default Grey";

    std::string shader;

    bool IsGrey() const { return shader == kDefaultGrey; }
    static std::shared_ptr<const Material> Grey() {
        return std::make_shared<const Material>(Material{kDefaultGrey});
    }
};

}  // namespace torvane
