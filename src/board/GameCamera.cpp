/*
 * Derives the camera's half-height from the screen's aspect, then stores the world positions of
 * the edge middles. Start runs the steps in that order because ScreenToWorld depends on the
 * orthographic size, and the second step uses the width and height stored by the first.
 */
#include "board/GameCamera.h"

#include "engine/Camera.h"
#include "engine/Log.h"

namespace torvane {

void GameCamera::Start() {
    SetCameraSize();
    SetLeftRightPos();
}

float GameCamera::SizeForRate(float aspect) const {
    if (aspect >= rateMax) return sizeMin;
    if (aspect < rateMin) return sizeMax;
    // With the default limits an aspect of 1.389 lies halfway: 9 - 0.5 * 4 = 7.
    return sizeMax - (aspect - rateMin) / (rateMax - rateMin) * (sizeMax - sizeMin);
}

void GameCamera::SetCameraSize() {
    if (!curCamera) return;
    width = curCamera->ScreenWidth();
    height = curCamera->ScreenHeight();
    rate = height > 0 ? width / height : 1;
    Log::Info("camera", "{}  rate", rate);
    cameraSize = SizeForRate(rate);
    curCamera->orthographicSize = cameraSize;
}

void GameCamera::SetLeftRightPos() {
    if (!curCamera) return;
    leftCenterPos = curCamera->ScreenToWorld(Vec3{0, height / 2, 10});
    rightCenterPos = curCamera->ScreenToWorld(Vec3{width, height / 2, 10});
    topCenterPos = curCamera->ScreenToWorld(Vec3{width / 2, height, 10});
    bottomCenterPos = curCamera->ScreenToWorld(Vec3{width / 2, 0, 10});
}

float GameCamera::BorderLeftX() {
    // Worked out again on each call, so it follows a camera that has moved; the top and bottom
    // getters return what SetLeftRightPos last stored.
    if (curCamera) leftCenterPos = curCamera->ScreenToWorld(Vec3{0, height / 2, 10});
    return leftCenterPos.x;
}

float GameCamera::BorderRightX() {
    if (curCamera) rightCenterPos = curCamera->ScreenToWorld(Vec3{width, height / 2, 10});
    return rightCenterPos.x;
}

}  // namespace torvane
