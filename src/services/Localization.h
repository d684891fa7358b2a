// The texts of the player's language, reached through Singleton<Localization>. At creation it reads
// the string tables ("Chinese-S", "Chinese-T", "English"), picks one from the system language (Chinese
// or Simplified Chinese: "Chinese-S"; Traditional Chinese: "Chinese-T"; anything else: "English"),
// unless the command line named a table (--lang NAME), and loads it. Code then asks for a text by key,
// or for a format text filled with arguments.
//
// The language is chosen once; labels read their text when they first become active, so the instance
// must exist before the first screen does. What it needs is handed to the constructor, because the
// choice is made when the component is added (Awake):
//     node.AddComponent<Localization>(Localization::Setup{.stringsFolder = dir, .locale = &locale});
// A bare instance (the one Singleton creates when the scene has none) reads "assets/Strings" under the
// working folder and the system language from the environment.
//
// Nothing here fails loudly: a table that cannot be read is logged and left out, a missing key reads
// as the empty text (GetString) or as the key itself (GetFormatString).
#pragma once

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "board/BoardPorts.h"
#include "engine/Component.h"
#include "engine/Singleton.h"
#include "platform/SystemLocale.h"

namespace torvane {

class Localization : public Component, public TextSource {
  public:
    // One string table as a text asset: its name and its whole text.
    struct TextAsset {
        std::string name;
        std::string text;
    };

    static constexpr std::array<std::string_view, 3> kTableNames = {"Chinese-S", "Chinese-T", "English"};
    static constexpr std::string_view kDefaultStringsFolder = "assets/Strings";

    struct Setup {
        // Read as <stringsFolder>/<name>.txt for each of kTableNames, unless `languages` is given.
        std::string stringsFolder = std::string(kDefaultStringsFolder);
        // Tables given as they are, in this order, instead of being read from the folder.
        std::vector<TextAsset> languages;
        // Not owned, must outlive the instance; nullptr reads the environment.
        const SystemLocale* locale = nullptr;
        // A table name from the command line; wins over the system language when such a table exists.
        std::string languageOverride;
    };

    Localization();
    explicit Localization(Setup setup);
    ~Localization() override;

    // Loads the first table named exactly `language`, replacing the current texts; a name without a
    // table changes nothing.
    void SetLanguage(std::string_view language);
    std::string GetString(std::string_view key) const override;
    // The text for `key`, or `key` itself when missing (logged), with "{0}", "{1}", ... replaced by `p`.
    std::string GetFormatString(std::string_view key, std::span<const std::string_view> p) const;
    template <typename... Args>
    std::string GetFormatString(std::string_view key, const Args&... p) const {
        const std::array<std::string, sizeof...(Args)> texts{fmt::format("{}", p)...};
        std::array<std::string_view, sizeof...(Args)> views{};
        std::copy(texts.begin(), texts.end(), views.begin());
        return GetFormatString(key, std::span<const std::string_view>(views));
    }

    const std::vector<TextAsset>& Languages() const { return languages; }
    const std::map<std::string, std::string, std::less<>>& CurLanguageDic() const { return curLanguageDic; }
    // The name of the table loaded last, empty until one is.
    const std::string& CurrentLanguage() const { return currentLanguage; }

    // The table name for a system language.
    static std::string_view LanguageFor(const SystemLanguage& system);
    // The table a player reads: the one named on the command line when there is one of that name,
    // else the system language's.
    static std::string ChooseLanguage(const std::vector<TextAsset>& languages, const SystemLanguage& system,
                                      std::string_view languageOverride);
    // The tables of kTableNames found under `folder`, in that order; a missing one is logged.
    static std::vector<TextAsset> LoadLanguages(const std::string& folder);

  protected:
    void Awake() override;

  private:
    Setup setup;
    std::unique_ptr<SystemLocale> ownLocale;
    std::vector<TextAsset> languages;
    std::map<std::string, std::string, std::less<>> curLanguageDic;
    std::string currentLanguage;
};

// A fixed text of the game (a tip, a message, a tutorial line) in the player's language: the text of
// `key` in the current table, with "{0}", "{1}", ... filled by `args`. A key missing from the table
// shows as the key itself, so the gap is seen and logged rather than leaving an empty bubble.
//     tip->Show(FixedText("Tip_ShieldAppears", level));
template <typename... Args>
std::string FixedText(std::string_view key, const Args&... args) {
    return Singleton<Localization>::Instance().GetFormatString(key, args...);
}

}  // namespace torvane
