// The orthographic camera that shows the world. Screen coordinates are pixels with the origin at the
// bottom left and y growing upward; the camera looks down the z axis from `position`, showing
// `orthographicSize` world units above and below its centre.
#pragma once

#include "engine/Vector.h"

namespace torvane {

class OrthoCamera {
public:
    Vec3 position{0, 0, -10};
    float orthographicSize = 9;

    void SetScreenSize(float widthPixels, float heightPixels) {
        screenWidth_ = widthPixels;
        screenHeight_ = heightPixels;
    }
    float ScreenWidth() const { return screenWidth_; }
    float ScreenHeight() const { return screenHeight_; }
    float Aspect() const { return screenHeight_ > 0 ? screenWidth_ / screenHeight_ : 1.0f; }
    float PixelsPerUnit() const { return screenHeight_ / (2 * orthographicSize); }

    // `screen.z` is the distance in front of the camera.
    Vec3 ScreenToWorld(Vec3 screen) const {
        float ppu = PixelsPerUnit();
        return {position.x + (screen.x - screenWidth_ / 2) / ppu, position.y + (screen.y - screenHeight_ / 2) / ppu,
                position.z + screen.z};
    }
    Vec2 WorldToScreen(Vec3 world) const {
        float ppu = PixelsPerUnit();
        return {(world.x - position.x) * ppu + screenWidth_ / 2, (world.y - position.y) * ppu + screenHeight_ / 2};
    }

private:
    float screenWidth_ = 750;
    float screenHeight_ = 1334;
};

}  // namespace torvane
