/*
 * Assembles the whole game in one call: services first, then the canvas and the templates, then
 * the screens, and at the end the controller and the board's services that tie them together. The
 * links are mostly raw pointers set by hand, so what they point to has to live as long as the
 * scene. The controller's node is kept switched off during the wiring and switched on last.
 * FitSceneToScreen is for later size changes and finds the camera and the UI manager through their
 * singletons.
 */
#include "app/GameScene.h"

#include "ads/AdsPanel.h"
#include "ads/MessageAdsTweenUI.h"
#include "ads/MessageAdsUI.h"
#include "ads/PictureSize.h"
#include "ads/ZelkGameItem.h"
#include "app/EChannelType.h"
#include "board/Board.h"
#include "board/GameCamera.h"
#include "board/IconCtrl.h"
#include "engine/Node.h"
#include "engine/Singleton.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EstimatedGlyphLayout.h"
#include "platform/Clock.h"
#include "platform/Prefs.h"
#include "progress/AchievementCtrl.h"
#include "progress/GameCtrl.h"
#include "progress/UConst.h"
#include "progress/RunArchive.h"
#include "screens/AboutUI.h"
#include "screens/AchievementUI.h"
#include "screens/CardCollectUI.h"
#include "screens/GameOverUI.h"
#include "screens/LeaderboardUI.h"
#include "screens/PauseUI.h"
#include "screens/PlayUI.h"
#include "screens/PrivacyUI.h"
#include "screens/RateUsPanel.h"
#include "screens/RecordUI.h"
#include "screens/StartUI.h"
#include "services/Localization.h"
#include "services/SoundManager.h"
#include "tutorial/GuideBoard.h"
#include "tutorial/GuideUI.h"
#include "ui/UIManager.h"
#include "ui/UiTemplates.h"

#include <filesystem>

namespace torvane {
namespace {

// The carousel's entries and templates, and the catalogue's list item.
void RegisterPromotion(World& world, UIManager& ui, const GameSceneOptions& options) {
    ui.adsDataArray = {
        AdsPanelData(ETipType::OPEN_URL, EGameType::Title7, "AppleID", options.promotedTitleUrl, "Title7"),
        AdsPanelData(ETipType::QUN, EGameType::None, "null", options.qqGroupUrl, "QQ"),
    };
    AdsPanel::TemplateSetup ads;
    ads.browser = options.browser;
    ads.marketAddress = options.marketUrl;
    ads.pictureSize = SvgPictureSizes(options.assetsFolder);
    std::string panels = UIManager::kPanelPath;
    // Panels are registered under the panel path plus their name, the list item under its template
    // name alone.
    world.Templates().Register(panels + std::string(UConst::AdsPanel_PrefabName), AdsPanel::Template(ads));
    world.Templates().Register(panels + MessageAdsTweenUI::kName, MessageAdsTweenUI::BuildTemplate);
    world.Templates().Register(panels + MessageAdsUI::kName, MessageAdsUI::BuildTemplate);
    world.Templates().Register(ZelkGameItem::kTemplate, ZelkGameItem::BuildTemplate);
}

}  // namespace

GameScene BuildGameScene(World& world, const GameSceneOptions& options) {
    // The start screen and the leaderboard keep pointers into these preferences, so they must
    // outlive the scene.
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
    // The lookup holds a reference to the Localization component, which therefore has to live as
    // long as the achievements can ask for a text.
    achievements.Configure(prefs, [&localization](std::string_view key) { return localization.GetString(key); });

    auto& camera = world.CreateNode("GameCamera", options.parent).AddComponent<GameCamera>();
    camera.curCamera = &world.Camera();

    UIManager& ui = UIManager::CreateRootCanvas(world, options.parent);
    RegisterUiTemplates(world.Templates());
    world.Templates().Register(AchievementItem::kTemplate, AchievementItem::BuildTemplate);
    world.Templates().Register(CardCollectItem::kTemplate, CardCollectItem::BuildTemplate);
    std::filesystem::path assets = options.assetsFolder;
    // Paths come without an extension: for "a/b" the files a/b.svg, a/b.png, a/b.ogg and a/b.txt
    // are tried in turn under the assets folder. The folder is captured by value, so the check
    // still works after the options are gone.
    ui.ResourceExists = [assets](const std::string& path) {
        for (const char* ext : {".svg", ".png", ".ogg", ".txt"})
            if (std::filesystem::exists(assets / (path + ext))) return true;
        return false;
    };
    Node& canvas = ui.GetNode();
    RegisterPromotion(world, ui, options);

    // Every screen is drawn above the others from the moment it is shown (the panel contract), so
    // the order they are built in here does not matter.
    GameScene scene;
    scene.playUI = &PlayUI::Build(world, canvas);
    scene.gameOverUI = &GameOverUI::Build(world, canvas);
    scene.pauseUI = &PauseUI::Build(world, canvas);
    scene.startUI = &StartUI::Build(world, canvas);
    scene.startUI->prefs = &prefs;
    scene.startUI->showVersion = options.showVersion;
    scene.recordUI = &RecordUI::Build(world, canvas);
    scene.leaderboardUI = &LeaderboardUI::Build(world, canvas);
    scene.leaderboardUI->runs = &prefs.Runs();
    scene.cardCollectUI = &CardCollectUI::Build(world, canvas);
    scene.achievementUI = &AchievementUI::Build(world, canvas);
    scene.aboutUI = &AboutUI::Build(world, canvas);
    scene.aboutUI->browser = options.browser;
    scene.aboutUI->documents = options.documents;
    scene.guideUI = &GuideUI::Build(world, canvas);
    scene.rateUsPanel = &RateUsPanel::Build(world, canvas);
    // Linked here because the pause screen is built before the rating panel exists.
    scene.pauseUI->ratePanel = scene.rateUsPanel;
    // Without a window nothing is drawn, and an estimate of the text's layout serves its links.
    static EstimatedGlyphLayout estimatedGlyphs;
    // The fallback layout is static so that the screen may go on using it after this function
    // returns; a layout passed in the options has to last as long.
    scene.privacyUI =
        &PrivacyUI::Build(world, canvas, options.glyphLayout ? *options.glyphLayout : estimatedGlyphs);
    scene.privacyUI->browser = options.browser;
    scene.privacyUI->documents = options.documents;

    Node& controller = world.CreateNode("GameCtrl", options.parent);
    // Switched off before the component is added, so that its activation waits until the screens,
    // the preferences and the board's services are in place.
    controller.SetActive(false);
    auto& game = controller.AddComponent<GameCtrl>();
    game.startUI = scene.startUI;
    game.playUI = scene.playUI;
    game.pauseUI = scene.pauseUI;
    game.gameOverUI = scene.gameOverUI;
    game.recordUI = scene.recordUI;
    game.leaderboardUI = scene.leaderboardUI;
    game.cardCollectUI = scene.cardCollectUI;
    game.achievementUI = scene.achievementUI;
    game.aboutUI = scene.aboutUI;
    game.guideUI = scene.guideUI;
    game.Configure(prefs, achievements, sound.BoardSound());
    // Set as the instance while its node is still off, ahead of the activation at the end.
    Singleton<GameCtrl>::SetInstance(game);

    // The board belongs to the play screen, so this needs PlayUI::Build to have run.
    Board& board = *scene.playUI->board;
    board.services.records = &game;
    board.services.achievements = &achievements;
    board.services.sound = &sound.BoardSound();
    board.services.faces = &icons;
    board.services.texts = &localization;
    // This assignment takes the services as they stand now. One that the guided board needs as
    // well has to be set above this line; one set below reaches the main board alone.
    scene.guideUI->guideBoard->services = board.services;
    // An achievement completed during a run is told on the play screen, once: it completes once.
    achievements.OnComplete([play = scene.playUI](AchievementType, const std::string& condition) {
        // While the play screen is hidden the message is dropped, not kept for later.
        if (play->IsShow())
            play->UpdateTipText(FixedText("Tip_AchievementDone", condition), PlayUITipType::MaxCoin);
    });
    // After the guided board took its services: the tutorial never touches the saved run.
    static SystemClock systemClock;
    auto& runs = world.CreateNode("RunArchive", options.parent).AddComponent<RunArchive>();
    // The fallback clock is static, like the fallback layout, so it is still there when a run is
    // dated long after this call.
    runs.Configure(prefs.Runs(), world.Random(), options.clock ? *options.clock : systemClock);
    board.services.runs = &runs;

    // Must stay after the wiring: activation shows the start screen and loads the records, which
    // relies on the links set above.
    controller.SetActive(true);
    scene.gameCtrl = &game;
    return scene;
}

// The order matters: the camera learns the new screen size first, its view size and edge points
// are then set again, and the canvas follows last.
void FitSceneToScreen(World& world, float widthPixels, float heightPixels) {
    world.Camera().SetScreenSize(widthPixels, heightPixels);
    GameCamera& camera = Singleton<GameCamera>::Instance(world);
    camera.SetCameraSize();
    camera.SetLeftRightPos();
    Singleton<UIManager>::Instance(world).OnScreenSizeChanged();
}

}  // namespace torvane
