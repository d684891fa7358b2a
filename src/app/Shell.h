// The application from launch: registers the opening scene and the main scene, opens the first, and
// tells its owner (the window's frame loop, the headless driver) when the main scene has taken
// over. The opening scene plays the intro while the main scene is built beside it with its
// activation held (see HYKBManager); a tap or a key skips the intro.
#pragma once

#include "app/GameScene.h"
#include "app/ShellSettings.h"
#include "engine/Handle.h"
#include "store/StoreServices.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace torvane {

class AudioOutput;
class DeviceSettings;
class Node;
class VideoLibrary;
class World;

struct ShellSetup {
    ShellSettings settings;
    std::optional<std::string> signingText;
    StoreServices store;               // its time-out comes from the settings
    DeviceSettings* device = nullptr;  // required
    VideoLibrary* video = nullptr;     // nullptr: the intro is skipped (--no-intro)
    std::filesystem::path assetsFolder;
    GameSceneOptions game;  // the main scene's services; its version text comes from Main
    bool keepLog = false;
};

class Shell {
  public:
    static constexpr const char* kOpeningScene = "Opening";

    Shell(World& world, ShellSetup setup);
    Shell(const Shell&) = delete;
    Shell& operator=(const Shell&) = delete;

    // The main scene once it is the active scene, else nullptr.
    const GameScene* Game() const;
    bool IntroPlaying() const;
    // The intro clip the opening scene plays (its sound track is made into a clip under this name).
    std::filesystem::path IntroClip() const;
    void SkipIntro();
    // The application quits.
    void Quit();

  private:
    void BuildMainScene(Node& root);

    World& world_;
    ShellSetup setup_;
    GameScene game_;
    Handle<Node> mainRoot_;
};

}  // namespace torvane
