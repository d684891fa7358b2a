#include "app/GameScene.h"

#include "board/Board.h"
#include "board/GameCamera.h"
#include "board/IconCtrl.h"
#include "engine/Node.h"
#include "engine/Singleton.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "progress/AchievementCtrl.h"
#include "progress/GameCtrl.h"
#include "screens/GameOverUI.h"
#include "screens/PauseUI.h"
#include "screens/PlaceholderPanelUI.h"
#include "screens/PlayUI.h"
#include "screens/StartUI.h"
#include "services/Localization.h"
#include "services/SoundManager.h"
#include "tutorial/GuideBoard.h"
#include "tutorial/GuideUI.h"
#include "ui/UIManager.h"
#include "ui/UiTemplates.h"

#include <filesystem>

namespace torvane {

GameScene BuildGameScene(World& world, const GameSceneOptions& options) {
    Prefs& prefs = *options.prefs;
    Localization::Setup texts;
    texts.stringsFolder = (std::filesystem::path(options.assetsFolder) / "Strings").string();
    texts.locale = options.locale;
    texts.languageOverride = options.languageOverride;
    auto& localization = world.CreateNode("Localization", options.parent).AddComponent<Localization>(texts);
    auto& sound =
        world.CreateNode("SoundManager", options.parent).AddComponent<SoundManager>(*options.audio, prefs);
    auto& icons = world.CreateNode("IconCtrl", options.parent).AddComponent<IconCtrl>();
    icons.UseGameArt();
    auto& achievements = world.CreateNode("AchievementCtrl", options.parent).AddComponent<AchievementCtrl>();
    achievements.Configure(prefs, [&localization](std::string_view key) { return localization.GetString(key); });

    auto& camera = world.CreateNode("GameCamera", options.parent).AddComponent<GameCamera>();
    camera.curCamera = &world.Camera();

    UIManager& ui = UIManager::CreateRootCanvas(world, options.parent);
    RegisterUiTemplates(world.Templates());
    std::filesystem::path assets = options.assetsFolder;
    ui.ResourceExists = [assets](const std::string& path) {
        for (const char* ext : {".svg", ".png", ".ogg", ".txt"})
            if (std::filesystem::exists(assets / (path + ext))) return true;
        return false;
    };
    Node& canvas = ui.GetNode();

    // Every screen is drawn above the others from the moment it is shown (the panel contract), so
    // the order they are built in here does not matter.
    GameScene scene;
    scene.playUI = &PlayUI::Build(world, canvas);
    scene.gameOverUI = &GameOverUI::Build(world, canvas);
    scene.pauseUI = &PauseUI::Build(world, canvas);
    scene.startUI = &StartUI::Build(world, canvas);
    scene.startUI->prefs = &prefs;
    scene.startUI->showVersion = options.showVersion;
    auto& recordUI = PlaceholderPanelUI::Build(world, canvas, "RecordUI", "Record_Title", "Record_Back");
    auto& cardCollectUI = PlaceholderPanelUI::Build(world, canvas, "CardCollectUI", "Collection_Title", "Collection_Back");
    auto& achievementUI = PlaceholderPanelUI::Build(world, canvas, "AchievementUI", "Achievement_Title", "Achievement_Back");
    auto& aboutUI = PlaceholderPanelUI::Build(world, canvas, "AboutUI", "About_Title", "About_Back");
    scene.guideUI = &GuideUI::Build(world, canvas);

    Node& controller = world.CreateNode("GameCtrl", options.parent);
    controller.SetActive(false);
    auto& game = controller.AddComponent<GameCtrl>();
    game.startUI = scene.startUI;
    game.playUI = scene.playUI;
    game.pauseUI = scene.pauseUI;
    game.gameOverUI = scene.gameOverUI;
    game.recordUI = &recordUI;
    game.cardCollectUI = &cardCollectUI;
    game.achievementUI = &achievementUI;
    game.aboutUI = &aboutUI;
    game.guideUI = scene.guideUI;
    game.Configure(prefs, achievements, sound.BoardSound());
    Singleton<GameCtrl>::SetInstance(game);

    Board& board = *scene.playUI->board;
    board.services.records = &game;
    board.services.achievements = &achievements;
    board.services.sound = &sound.BoardSound();
    board.services.faces = &icons;
    board.services.texts = &localization;
    scene.guideUI->guideBoard->services = board.services;

    controller.SetActive(true);
    scene.gameCtrl = &game;
    return scene;
}

void FitSceneToScreen(World& world, float widthPixels, float heightPixels) {
    world.Camera().SetScreenSize(widthPixels, heightPixels);
    GameCamera& camera = Singleton<GameCamera>::Instance(world);
    camera.SetCameraSize();
    camera.SetLeftRightPos();
    Singleton<UIManager>::Instance(world).OnScreenSizeChanged();
}

}  // namespace torvane
