// What the renderer draws for a world object: a sprite (a picture by resource path, sized in world
// units, tinted) or a text. Plain data; the game sets them, the platform's renderer reads them.
#pragma once

#include "engine/Component.h"
#include "engine/Vector.h"

#include <string>

namespace torvane {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(Color, Color) = default;
};

class SpriteRenderer : public Component {
public:
    SpriteRenderer() = default;
    SpriteRenderer(std::string sprite, Vec2 size) : sprite(std::move(sprite)), size(size) {}

    std::string sprite;  // resource path; empty draws nothing
    Vec2 size{1, 1};
    Color color;
};

class TextRenderer : public Component {
public:
    TextRenderer() = default;
    explicit TextRenderer(float fontSize) : fontSize(fontSize) {}

    std::string text;  // UTF-8
    float fontSize = 0.5f;  // world units
    Color color;
};

}  // namespace torvane
