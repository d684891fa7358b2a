#include "app/Shell.h"

#include "ads/AndroidAdServices.h"
#include "ads/SDKManager.h"
#include "app/AndroidApp.h"
#include "app/HYKBManager.h"
#include "app/Main.h"
#include "app/OpeningScene.h"
#include "app/VideoPlayer.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/SceneManager.h"
#include "engine/Singleton.h"
#include "engine/World.h"
#include "platform/EnvSystemLocale.h"
#include "platform/android/AndroidBridge.h"
#include "screens/PrivacyUI.h"
#include "screens/RateUsPanel.h"
#include "services/Localization.h"
#include "services/StringTable.h"

namespace torvane {
namespace {

// The texts of the player's language for what is built before the main scene's Localization (the
// catalogue in the opening scene); the same table the main scene will choose.
CatalogueTexts PlayerTexts(const GameSceneOptions& game) {
    auto languages =
        Localization::LoadLanguages((std::filesystem::path(game.assetsFolder) / "Strings").string());
    EnvSystemLocale envLocale;
    const SystemLocale& locale = game.locale ? *game.locale : envLocale;
    std::string language = Localization::ChooseLanguage(languages, locale.Language(), game.languageOverride);
    auto table = std::make_shared<StringTable>();
    for (const auto& asset : languages)
        if (asset.name == language) *table = StringTable::Parse(asset.text, asset.name);
    return [table](std::string_view key) {
        const std::string* text = table->Find(key);
        return text ? *text : std::string();
    };
}

}  // namespace

Shell::Shell(World& world, ShellSetup setup) : world_(world), setup_(std::move(setup)) {
    // The main scene must be a scene of its own, or the opening would never hand over.
    if (setup_.settings.mainScene.empty() || setup_.settings.mainScene == kOpeningScene) {
        Log::Error("settings", "\"mainScene\" cannot be \"{}\"; \"{}\" is used", setup_.settings.mainScene,
                   ShellSettings{}.mainScene);
        setup_.settings.mainScene = ShellSettings{}.mainScene;
    }
    const ShellSettings& s = setup_.settings;
    OpeningSceneSetup opening;
    StoreServices store = setup_.store;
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
    opening.main.catalogueTexts = PlayerTexts(setup_.game);
    opening.main.browser = setup_.game.browser;
    opening.ads.Admob = s.adsAdmob;
    opening.ads.AdmobTest = s.adsAdmobTest;
    opening.ads.Gad = s.adsGad;
    opening.ads.Umeng = s.adsUmeng;
    opening.ads.TT = s.adsTT;
    opening.ads.VendorAds = s.adsVendorAds;
    opening.ads.rewardVideoQueue = s.rewardVideoQueue;
    opening.ads.interQueue = s.interQueue;
    opening.ads.prefs = setup_.game.prefs;
    opening.ads.services = setup_.adServices;
    opening.ads.quitApplication = setup_.quitApplication;
    opening.ads.sdkDataFile = setup_.assetsFolder / "SDKData.json";
    opening.video = setup_.video;
    opening.audio = setup_.game.audio;
    opening.introClip = IntroClip();
    opening.fcm.bridge = setup_.bridge;
    opening.fcm.quitApplication = setup_.quitApplication;
    opening.share.bridge = setup_.bridge;
    opening.share.captures = setup_.captures;
    opening.share.dataFolder = setup_.dataFolder;
    opening.share.picturesFolder = setup_.picturesFolder;
    opening.share.sharePluginClass = s.identifier + ".SharePlugin";
    if (AndroidBridge* bridge = setup_.bridge; bridge && bridge->Available()) {
        adServices_ = std::make_unique<AndroidAdServices>();
        opening.ads.services = adServices_.get();
        opening.ads.quitApplication = setup_.quitApplication;
        std::string identifier = s.identifier;
        opening.main.platformChannel = [bridge, identifier](const std::string&) {
            return AndroidApp(*bridge, identifier).GetChannel();
        };
        opening.main.platformShare = [bridge, identifier](const std::string& text) {
            AndroidApp(*bridge, identifier).Share(text);
        };
    }

    SceneManager& scenes = Singleton<SceneManager>::Instance(world_);
    scenes.Register(kOpeningScene, [opening](Node& root) { BuildOpeningScene(root, opening); });
    scenes.Register(s.mainScene, [this](Node& root) { BuildMainScene(root); });
    scenes.LoadScene(kOpeningScene);
}

Shell::~Shell() = default;

void Shell::BuildMainScene(Node& root) {
    GameSceneOptions options = setup_.game;
    options.parent = &root;
    Main& main = Singleton<Main>::Instance(world_);
    options.showVersion = main.showVersion;
    if (const ZelkGameData* promoted = main.GetZelkGameData(EGameType::Title7))
        options.promotedTitleUrl = promoted->android_TAP_URL;
    options.qqGroupUrl = setup_.settings.qqGroupUrl;
    game_ = BuildGameScene(world_, options);
    // Catalogue rows of HYKB titles open in the store app through the store's own opener.
    main.openOnHYKBApp = [this](EGameType game) {
        Singleton<HYKBManager>::Instance(world_).OpenOnHYKBApp(HYKBManager::GetHYKBGameId(game));
    };
    // The rating opens this game's page: in the store on the two big stores, else in the HYKB app.
    game_.rateUsPanel->rateAction = [this] {
        Main& main = Singleton<Main>::Instance(world_);
        if (main.channelType == EChannelType::AppleStore || main.channelType == EChannelType::GooglePlay)
            main.OpenCurGameOnMarket(false);
        else
            main.OpenInStoreApp(main.GetCurZelkGameData());
    };
    // The consent screen is part of this scene; a first launch's consent waits for it.
    Localization& texts = Singleton<Localization>::Instance(world_);
    Singleton<SDKManager>::Instance(world_).SetPrivacyUI(game_.privacyUI, texts.GetString("Privacy_Agree"),
                                                         texts.GetString("Privacy_Refuse"));
    world_.CreateNode("HYKBManagerTrigger", &root).AddComponent<HYKBManagerTrigger>();
    mainRoot_ = &root;
}

const GameScene* Shell::Game() const {
    Node* root = mainRoot_.Get();
    return root && Singleton<SceneManager>::Instance(world_).ActiveScene() == root ? &game_ : nullptr;
}

std::filesystem::path Shell::IntroClip() const { return setup_.assetsFolder / setup_.settings.introVideo; }

bool Shell::IntroPlaying() const {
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
