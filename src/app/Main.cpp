/*
 * Holds the build's identity and uses it to look up titles and open their store pages. Awake
 * settles channelType, and Start then builds the catalogue for that channel, so the order of the
 * two matters. Lookups go by gameType, and opening a store page combines a catalogue row, the
 * channel and the browser. The services are optional: without a device, prefs, browser or platform
 * callback, the step that needs it is skipped, logged or replaced by a default.
 */
#include "app/Main.h"

#include "ads/SDKManager.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/SceneManager.h"
#include "engine/Singleton.h"
#include "engine/World.h"
#include "platform/Browser.h"
#include "platform/DeviceSettings.h"
#include "platform/Prefs.h"
#include "progress/UConst.h"

#include <fmt/format.h>

namespace torvane {

EChannelType ChannelFromPlatformName(const std::string& reported) {
    static constexpr std::pair<const char*, EChannelType> kNames[] = {
        {"TapTap", EChannelType::TapTap},   {"HYKB", EChannelType::HYKB},
        {"CoolApk", EChannelType::CoolApk}, {"GooglePlay", EChannelType::GooglePlay},
        {"WDJ", EChannelType::WDJ},         {"Game4399", EChannelType::Game4399},
    };
    for (const auto& [name, channel] : kNames)
        if (reported == name) return channel;
    return EChannelType::None;
}

Main::Main(Setup setup)
    : isDebug(setup.isDebug),
      showVersion(std::move(setup.showVersion)),
      identifier(std::move(setup.identifier)),
      curVersion(setup.curVersion),
      gameType(setup.gameType),
      channelType(setup.channelType),
      device_(setup.device),
      prefs_(setup.prefs),
      platformChannel_(std::move(setup.platformChannel)),
      platformShare_(std::move(setup.platformShare)),
      keepLog_(setup.keepLog),
      catalogueTexts_(std::move(setup.catalogueTexts)),
      catalogueHosts_(std::move(setup.catalogueHosts)),
      browser_(setup.browser) {}

void Main::Awake() {
    if (device_) device_->SetTargetFrameRate(m_targetFrameRate);
    GetChannel();
    SceneManager::DontDestroyOnLoad(GetNode());
}

void Main::Start() {
    if (device_) device_->SetScreenNeverSleep(true);
    InitZelkGameData();
    Log::Info("shell", "当前游戏：{} 当前渠道：{}", Name(gameType), Name(channelType));
    // Switched after the title line above, so that line does not depend on this launch's isDebug
    // or keepLog_.
    Log::SetEnabled(isDebug || keepLog_);
    Singleton<SDKManager>::Instance(GetWorld()).InitSDKManager();
}

void Main::InitZelkGameData() {
    // Calling an unset std::function throws, so a function that returns an empty text takes its
    // place.
    CatalogueTexts texts = catalogueTexts_ ? catalogueTexts_ : [](std::string_view) { return std::string(); };
    zelkGameDataList = BuildZelkCatalogue(channelType, texts, catalogueHosts_);
}

const ZelkGameData* Main::GetZelkGameData(EGameType type) const {
    return FindZelkGameData(zelkGameDataList, type);
}

// Copies the row into curGameData, so the returned reference outlives a rebuild of the catalogue,
// but the next call overwrites what it refers to.
const ZelkGameData& Main::GetCurZelkGameData() {
    const ZelkGameData* row = GetZelkGameData(gameType);
    if (!row) Log::Error("ads", "no catalogue row for {}", Name(gameType));
    curGameData = row ? *row : ZelkGameData{};
    return curGameData;
}

const ZelkGameData* Main::GetRandomZelkGameData() {
    return RandomOtherZelkGameData(zelkGameDataList, gameType, GetWorld().Random());
}

void Main::OpenGameOnMarket(const ZelkGameData* data, bool isKB) {
    if (!data) {
        Log::Error("ads", "data is null");
        return;
    }
    const std::string& address = StoreAddress(*data, channelType, isKB);
    if (address.empty()) {
        Log::Error("ads", "{} has no store page on {}", Name(data->gameType), Name(channelType));
        return;
    }
    if (!browser_) {
        Log::Error("ads", "no browser to open {}", address);
        return;
    }
    browser_->OpenURL(address);
}

void Main::OpenInStoreApp(const ZelkGameData& data) {
    if (openOnHYKBApp)
        openOnHYKBApp(data.gameType);
    else
        OpenGameOnMarket(&data, true);
}

// The pointer passed on is never null: a title without a row goes on as an empty row, past the
// null check, to the address lookup.
void Main::OpenCurGameOnMarket(bool isKB) {
    OpenGameOnMarket(&GetCurZelkGameData(), isKB);
}

// The suffix has two forms: a platform's answer adds the channel's number, while a configured
// channel adds the first letter of its name, so "1.0" with channel None becomes "1.0_N". An
// unknown platform name sets None, yet the raw name is still returned. Each call appends again, so
// one call per launch, the one in Awake, keeps the text right.
std::string Main::GetChannel() {
    if (platformChannel_) {
        std::string reported = platformChannel_(fmt::format("{}.App", identifier));
        channelType = ChannelFromPlatformName(reported);
        Log::Info("shell", "cur channel {}", reported);
        showVersion += fmt::format("_{}", static_cast<int>(channelType));
        return reported;
    }
    std::string_view name = Name(channelType);
    showVersion += "_";
    if (!name.empty()) showVersion += name.front();
    return {};
}

void Main::AndroidNativeShare(const std::string& shareText) {
    if (platformShare_)
        platformShare_(shareText);
    else
        Log::Info("shell", "no share sheet off Android");
}

void Main::SetEnterGameNumber() {
    if (!prefs_) return;
    // An absent key reads as 0, so the first call stores 1 and the next 2.
    enterGameNumber = prefs_->GetInt(UConst::EnterGameNumber, 0) + 1;
    prefs_->SetInt(UConst::EnterGameNumber, enterGameNumber);
}

void Main::OnApplicationQuit() {
    if (device_) device_->SetScreenNeverSleep(false);
}

}  // namespace torvane
