// The root object of the application: the build's configured values (version text, application id,
// build number, title, channel, debug switch), the channel detection with its version suffix, the
// frame rate and the screen's sleep, and the log switch. Persistent across scene changes.
//
// On Android the channel comes from the application's platform class ("{0}.App" with `identifier`,
// its static GetChannel); `platformChannel` stands for that call where a bridge exists. Without one
// (the desktop) the configured channel is kept.
#pragma once

#include "ads/ZelkCatalogue.h"
#include "ads/ZelkGameData.h"
#include "app/EChannelType.h"
#include "engine/Component.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace torvane {

class Browser;
class DeviceSettings;
class Prefs;

class Main : public Behaviour {
  public:
    struct Setup {
        bool isDebug = false;
        std::string showVersion;
        std::string identifier;
        int curVersion = 0;
        EGameType gameType = EGameType::None;
        EChannelType channelType = EChannelType::None;
        DeviceSettings* device = nullptr;
        Prefs* prefs = nullptr;
        // The platform class's GetChannel; unset where there is none.
        std::function<std::string(const std::string& className)> platformChannel;
        // The platform class's Share (a text through the system's share sheet); unset where there is none.
        std::function<void(const std::string& shareText)> platformShare;
        bool keepLog = false;  // the log stays on without isDebug (--log)
        // The catalogue's texts in the player's language; unset: every text is empty.
        CatalogueTexts catalogueTexts;
        CatalogueHosts catalogueHosts;
        Browser* browser = nullptr;  // nullptr: store pages are not opened (logged)
    };

    // A bare instance (the single-instance rule's) has nothing configured.
    Main() = default;
    explicit Main(Setup setup);

    bool isDebug = false;
    std::string showVersion;
    std::string identifier;
    int curVersion = 0;
    EGameType gameType = EGameType::None;
    EChannelType channelType = EChannelType::None;
    std::vector<ZelkGameData> zelkGameDataList;
    ZelkGameData curGameData;
    static constexpr int m_targetFrameRate = 30;

    // Detects the channel and appends its suffix to showVersion; the reported name, or "" off Android.
    std::string GetChannel();
    // Shares a text through the platform class's Share; nothing in the game calls it.
    void AndroidNativeShare(const std::string& shareText);
    void SetCurGameType(EGameType type) { gameType = type; }
    // The launch counter ("EnterGameNumber_u"); nothing in the game calls it.
    void SetEnterGameNumber();
    int EnterGameNumber() const { return enterGameNumber; }

    // The catalogue of titles
    void InitZelkGameData();
    // The first row of that title, or nullptr.
    const ZelkGameData* GetZelkGameData(EGameType type) const;
    // The present title's row (also kept in curGameData); an empty row when the catalogue has none.
    const ZelkGameData& GetCurZelkGameData();
    // A random row of another title; nullptr (logged) when the catalogue has none.
    const ZelkGameData* GetRandomZelkGameData();
    // Opens the row's store page for the channel; an absent row or an empty address is logged only.
    void OpenGameOnMarket(const ZelkGameData* data, bool isKB);
    void OpenCurGameOnMarket(bool isKB);
    // Opens the row's title inside the HYKB store app through `openOnHYKBApp`; without it (the
    // desktop) the title's HYKB store page opens in the browser.
    void OpenInStoreApp(const ZelkGameData& data);
    // The store side's opener of a title in the HYKB store app (its store id looked up by title).
    std::function<void(EGameType)> openOnHYKBApp;

    // The application is quitting: the screen's sleep goes back to the system's setting.
    void OnApplicationQuit();

  protected:
    void Awake() override;
    void Start() override;

  private:
    int enterGameNumber = 0;
    DeviceSettings* device_ = nullptr;
    Prefs* prefs_ = nullptr;
    std::function<std::string(const std::string&)> platformChannel_;
    std::function<void(const std::string&)> platformShare_;
    bool keepLog_ = false;
    CatalogueTexts catalogueTexts_;
    CatalogueHosts catalogueHosts_;
    Browser* browser_ = nullptr;
};

// The channel a platform's reported name stands for: exact, case-sensitive; anything else is None.
EChannelType ChannelFromPlatformName(const std::string& reported);

}  // namespace torvane
