// The values a build configures on its root objects, read from one settings file in the assets
// (assets/Settings.json). A missing or malformed file, or a field of the wrong type or an unknown
// name, is logged by name and that field keeps its default; unknown fields are ignored.
//
// The store's signing text is a secret and never in the file, the repository or a log: it comes from
// the environment (TORVANE_STORE_SIGN, or the older TORVANE_STORE_SIGNING_TEXT) or from the file
// store-signing.txt in the per-user settings folder.
#pragma once

#include "screens/DocumentAddresses.h"

#include "app/EChannelType.h"

#include <filesystem>
#include <optional>
#include <string>

namespace torvane {

struct ShellSettings {
    // Main
    std::string identifier = "com.zelk.torvane";
    int curVersion = 1;
    std::string showVersion = TORVANE_VERSION;
    bool isDebug = false;
    EGameType gameType = EGameType::Torvane;
    EChannelType channelType = EChannelType::None;  // desktop builds: the channel they count as
    // Web documents opened by the about and consent screens
    std::string privacyUrl = DocumentAddresses{}.privacy;
    std::string userAgreementUrl = DocumentAddresses{}.agreement;
    // The store: its activity-API host (the version service) and its web host
    std::string storeApiHost;
    std::string storeWebHost;
    // How long the version service may take to answer, in seconds, before the game goes on without it.
    double updateTimeoutSeconds = 15;
    // The opening scene's intro clip (under the assets) and the scene it hands over to
    std::string introVideo = "Video/Intro.webm";
    std::string mainScene = "Game";

    // The version service's address on the store's API host; empty without a host. $TORVANE_UPDATE_URL,
    // when set, stands in for it (a test service).
    std::string CheckUpdateUrl() const;
};

inline constexpr const char* kSettingsFile = "Settings.json";
inline constexpr const char* kSigningTextVariable = "TORVANE_STORE_SIGN";
inline constexpr const char* kOldSigningTextVariable = "TORVANE_STORE_SIGNING_TEXT";
inline constexpr const char* kUpdateUrlVariable = "TORVANE_UPDATE_URL";
inline constexpr const char* kSigningTextFile = "store-signing.txt";

ShellSettings LoadShellSettings(const std::filesystem::path& file);
// The store's signing text, surrounding white space trimmed; nullopt when neither source has one.
std::optional<std::string> LoadStoreSigningText(const std::filesystem::path& userSettingsFolder);

}  // namespace torvane
