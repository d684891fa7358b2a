/*
 * Reads the shell's settings from a JSON file and finds the store's signing text.
 * LoadShellSettings starts from the struct's defaults and passes each member to Field, where the
 * member's type selects a Read overload and, on a refusal, the matching Expected overload for the
 * log line. Read leaves its target untouched when it refuses, which is how a default survives.
 * LoadStoreSigningText works apart from this and writes no log line.
 */
#include "app/ShellSettings.h"

#include "engine/Log.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>

namespace torvane {
namespace {

using Json = nlohmann::json;

std::string Trim(std::string text) {
    const char* blank = " \t\r\n";
    auto first = text.find_first_not_of(blank);
    // Blank input ends here, so find_last_not_of below must succeed. For " ab\n" first is 1, the
    // last is 2 and the length is 2 - 1 + 1 = 2.
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(blank) - first + 1);
}

// Each reader takes the field when it has the right type and says why not otherwise.
bool Read(const Json& v, std::string& out) {
    if (!v.is_string()) return false;
    out = v.get<std::string>();
    return true;
}
bool Read(const Json& v, bool& out) {
    if (!v.is_boolean()) return false;
    out = v.get<bool>();
    return true;
}
bool Read(const Json& v, int& out) {
    // The parser stores 3.0 as a float, so it is refused here; 3000000000 gets past this line and
    // fails the range check, before the cast could change its value.
    if (!v.is_number_integer()) return false;
    auto n = v.get<long long>();
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(n);
    return true;
}
bool Read(const Json& v, double& out) {
    // Whole numbers pass too: 15 reads as 15.0. The type test has to come first, since
    // get<double>() throws on a string.
    if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() <= 0) return false;
    out = v.get<double>();
    return true;
}
bool Read(const Json& v, EGameType& out) {
    auto named = v.is_string() ? GameTypeNamed(v.get<std::string>()) : std::nullopt;
    if (named) out = *named;
    return named.has_value();
}
bool Read(const Json& v, EChannelType& out) {
    auto named = v.is_string() ? ChannelTypeNamed(v.get<std::string>()) : std::nullopt;
    if (named) out = *named;
    return named.has_value();
}

// The argument's value is ignored; its type selects the overload. A setting of a new type needs
// both a Read and an Expected for Field to compile.
const char* Expected(const std::string&) {
    return "a text";
}
const char* Expected(bool) {
    return "true or false";
}
const char* Expected(int) {
    return "a whole number";
}
const char* Expected(double) {
    return "a number of seconds above 0";
}
const char* Expected(EGameType) {
    return "a title's name";
}
const char* Expected(EChannelType) {
    return "a channel's name";
}

template <typename T>
void Field(const Json& root, const char* name, T& out, const std::filesystem::path& file) {
    // An absent key keeps its default silently, while a key set to null is present, fails Read and
    // is logged.
    auto it = root.find(name);
    if (it == root.end()) return;
    if (!Read(*it, out))
        Log::Error("settings", "{}: \"{}\" is not {} ({}); the default is used", file.string(), name,
                   Expected(out), it->dump());
}

}  // namespace

std::string ShellSettings::CheckUpdateUrl() const {
    // A variable that is set but empty counts as unset. The host is pasted between scheme and
    // path, so storeApiHost must be a bare host name.
    if (const char* url = std::getenv(kUpdateUrlVariable); url && *url) return url;
    return storeApiHost.empty() ? std::string()
                                : "https://" + storeApiHost + "/hykb/gave/api/ApiGameActionV2.php";
}

ShellSettings LoadShellSettings(const std::filesystem::path& file) {
    ShellSettings settings;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("settings", "{}: cannot be read; every setting has its default", file.string());
        return settings;
    }
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions switched off, malformed text or an empty file yields a discarded value
    // instead of a throw.
    Json root = Json::parse(text.str(), nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        Log::Error("settings", "{}: not a JSON object; every setting has its default", file.string());
        return settings;
    }
    Field(root, "identifier", settings.identifier, file);
    Field(root, "curVersion", settings.curVersion, file);
    Field(root, "showVersion", settings.showVersion, file);
    Field(root, "isDebug", settings.isDebug, file);
    Field(root, "gameType", settings.gameType, file);
    Field(root, "channelType", settings.channelType, file);
    Field(root, "privacyUrl", settings.privacyUrl, file);
    Field(root, "userAgreementUrl", settings.userAgreementUrl, file);
    Field(root, "storeApiHost", settings.storeApiHost, file);
    Field(root, "storeWebHost", settings.storeWebHost, file);
    Field(root, "updateTimeoutSeconds", settings.updateTimeoutSeconds, file);
    Field(root, "introVideo", settings.introVideo, file);
    Field(root, "mainScene", settings.mainScene, file);
    return settings;
}

std::optional<std::string> LoadStoreSigningText(const std::filesystem::path& userSettingsFolder) {
    // The newer variable wins; one that is blank after trimming falls through to the older one,
    // and then to the file.
    for (const char* variable : {kSigningTextVariable, kOldSigningTextVariable}) {
        if (const char* env = std::getenv(variable)) {
            std::string text = Trim(env);
            if (!text.empty()) return text;
        }
    }
    std::ifstream in(userSettingsFolder / kSigningTextFile, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    std::string trimmed = Trim(text.str());
    if (trimmed.empty()) return std::nullopt;
    return trimmed;
}

}  // namespace torvane
