/*
 * Turns the launch settings into two registered scene builders and loads the opening one. The
 * opening gets its values when the Shell is constructed, while the main scene reads setup_ only
 * when it is built. The opening scene creates the Main and HYKBManager objects that later calls
 * reach through Singleton. BuildMainScene fills game_ and mainRoot_, and Game checks that root
 * against the active scene before handing game_ out.
 */
#include "app/Shell.h"

#include "app/HYKBManager.h"
#include "app/Main.h"
#include "app/OpeningScene.h"
#include "app/VideoPlayer.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/SceneManager.h"
#include "engine/Singleton.h"
#include "engine/World.h"

namespace torvane {

Shell::Shell(World& world, ShellSetup setup) : world_(world), setup_(std::move(setup)) {
    // The main scene must be a scene of its own, or the opening would never hand over.
    if (setup_.settings.mainScene.empty() || setup_.settings.mainScene == kOpeningScene) {
        // Logged before the replacement, so the message still shows the refused name.
        Log::Error("settings", "\"mainScene\" cannot be \"{}\"; \"{}\" is used", setup_.settings.mainScene,
                   ShellSettings{}.mainScene);
        setup_.settings.mainScene = ShellSettings{}.mainScene;
    }
    // Bound after the correction above, so the opening and both registrations use the same valid
    // scene name.
    const ShellSettings& s = setup_.settings;
    OpeningSceneSetup opening;
    StoreServices store = setup_.store;
    // Set on a copy, so the time-out from the settings replaces whatever setup_.store holds.
    store.timeoutSeconds = s.updateTimeoutSeconds;
    opening.store = {s.gameType, s.CheckUpdateUrl(), s.mainScene, setup_.signingText, store};
    opening.main.isDebug = s.isDebug;
    opening.main.showVersion = s.showVersion;
    opening.main.identifier = s.identifier;
    opening.main.curVersion = s.curVersion;
    opening.main.gameType = s.gameType;
    opening.main.channelType = s.channelType;
    opening.main.device = setup_.device;
    opening.main.prefs = setup_.game.prefs;
    opening.main.keepLog = setup_.keepLog;
    opening.video = setup_.video;
    opening.audio = setup_.game.audio;
    opening.introClip = IntroClip();

    SceneManager& scenes = Singleton<SceneManager>::Instance(world_);
    // The lambda keeps its own copy of opening, because the local is gone once the constructor
    // returns.
    scenes.Register(kOpeningScene, [opening](Node& root) { BuildOpeningScene(root, opening); });
    // Captures this, so the Shell must stay alive and in place for as long as the scene can be
    // built; its copying is deleted.
    scenes.Register(s.mainScene, [this](Node& root) { BuildMainScene(root); });
    scenes.LoadScene(kOpeningScene);
}

void Shell::BuildMainScene(Node& root) {
    GameSceneOptions options = setup_.game;
    options.parent = &root;
    // Read from the Main object and not from the settings, because GetChannel has added the
    // channel suffix there.
    options.showVersion = Singleton<Main>::Instance(world_).showVersion;
    game_ = BuildGameScene(world_, options);
    world_.CreateNode("HYKBManagerTrigger", &root).AddComponent<HYKBManagerTrigger>();
    mainRoot_ = &root;
}

const GameScene* Shell::Game() const {
    Node* root = mainRoot_.Get();
    // game_ is filled while the opening may still be the active scene, so having a root is not
    // enough: it must also be the active one.
    return root && Singleton<SceneManager>::Instance(world_).ActiveScene() == root ? &game_ : nullptr;
}

std::filesystem::path Shell::IntroClip() const { return setup_.assetsFolder / setup_.settings.introVideo; }

bool Shell::IntroPlaying() const {
    // The pointer is null when the manager has no player, which counts as not playing.
    VideoPlayer* player = Singleton<HYKBManager>::Instance(world_).videoPlayer;
    return player && player->IsPlaying();
}

void Shell::SkipIntro() {
    if (VideoPlayer* player = Singleton<HYKBManager>::Instance(world_).videoPlayer) player->Skip();
}

void Shell::Quit() {
    Singleton<Main>::Instance(world_).OnApplicationQuit();
}

}  // namespace torvane
