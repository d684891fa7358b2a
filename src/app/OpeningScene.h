// Builds the opening scene: the store object with its full-screen background, the intro player and
// the store overlay, and the root objects Main, SDKManager and HYKBFcm with their configured values.
// Every root object makes itself persistent when it is created.
#pragma once

#include "ads/SDKManager.h"
#include "app/HYKBManager.h"
#include "app/Main.h"
#include "services/Share.h"
#include "store/HYKBFcm.h"

#include <filesystem>

namespace torvane {

class AudioOutput;
class Node;
class VideoLibrary;

struct OpeningSceneSetup {
    HYKBManager::Setup store;
    Main::Setup main;
    SDKManager::Setup ads;
    VideoLibrary* video = nullptr;  // nullptr: the intro is skipped
    AudioOutput* audio = nullptr;
    std::filesystem::path introClip;
    HYKBFcm::Setup fcm;
    Share::Setup share;
};

void BuildOpeningScene(Node& scene, const OpeningSceneSetup& setup);

}  // namespace torvane
