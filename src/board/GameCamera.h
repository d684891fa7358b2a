// Sizes the orthographic camera that shows the board to the screen's shape: a half-height of 9 world
// units up to a square screen, 5 from 16:9 landscape on, in between linearly. Also keeps the world
// positions of the middles of the screen's four edges.
#pragma once

#include "engine/Component.h"
#include "engine/Vector.h"

namespace torvane {

class OrthoCamera;

class GameCamera : public Behaviour {
public:
    OrthoCamera* lightCamera = nullptr;  // a second camera; the sizing leaves it alone
    OrthoCamera* curCamera = nullptr;
    float width = 0;
    float height = 0;
    float rate = 0;
    float sizeMin = 5;
    float sizeMax = 9;
    float rateMin = 1;
    float rateMax = 1.778f;
    Vec3 leftCenterPos, rightCenterPos, topCenterPos, bottomCenterPos;

    float CameraSize() const { return cameraSize; }

    void SetCameraSize();
    void SetLeftRightPos();
    float BorderLeftX();
    float BorderRightX();
    float BorderTopY() const { return topCenterPos.y; }
    float BorderBottomY() const { return bottomCenterPos.y; }

    // The half-height for a screen of this aspect (width / height).
    float SizeForRate(float aspect) const;

protected:
    void Start() override;

private:
    float cameraSize = 0;
};

}  // namespace torvane
