/*
 * Loads the string tables, picks one and answers lookups by key. Awake runs the steps in a fixed
 * order: gather the tables, choose a name, then let SetLanguage parse the table of that name into
 * curLanguageDic. Lookups read only that map, while the raw tables stay in languages so that
 * SetLanguage can switch later. Reading problems are turned into log lines and a shorter list of
 * tables.
 */
#include "services/Localization.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <utility>

#include "engine/Log.h"
#include "platform/EnvSystemLocale.h"
#include "services/FormatComposite.h"
#include "services/StringTable.h"

namespace torvane {

Localization::Localization() : Localization(Setup{}) {}

Localization::Localization(Setup setup) : setup(std::move(setup)) {}

Localization::~Localization() = default;

void Localization::Awake() {
    // Tables given in the setup replace the folder entirely; they are moved out, so from here on
    // languages holds them and setup.languages should not be read.
    languages = setup.languages.empty() ? LoadLanguages(setup.stringsFolder) : std::move(setup.languages);
    const SystemLocale* locale = setup.locale;
    if (!locale) {
        ownLocale = std::make_unique<EnvSystemLocale>();
        locale = ownLocale.get();
    }
    SystemLanguage system = locale->Language();
    std::string language = ChooseLanguage(languages, system, setup.languageOverride);
    SetLanguage(language);
    Log::Info("localization", "language :{}", system.name);
}

// Only an override that exactly matches a loaded table's name is accepted: "english" does not
// match "English" and falls back. The system language's name is returned without checking that its
// table was loaded; SetLanguage deals with that case.
std::string Localization::ChooseLanguage(const std::vector<TextAsset>& languages,
                                         const SystemLanguage& system, std::string_view languageOverride) {
    if (languageOverride.empty()) return std::string(LanguageFor(system));
    bool known = std::any_of(languages.begin(), languages.end(),
                             [&](const TextAsset& t) { return t.name == languageOverride; });
    if (known) {
        Log::Info("localization", "language chosen on the command line: {}", languageOverride);
        return std::string(languageOverride);
    }
    Log::Error("localization", "--lang {}: no string table of that name; using the system language",
               languageOverride);
    return std::string(LanguageFor(system));
}

std::string_view Localization::LanguageFor(const SystemLanguage& system) {
    switch (system.chinese) {
        // Chinese without a stated script shares the Simplified table.
        case SystemLanguage::Chinese::Unspecified:
        case SystemLanguage::Chinese::Simplified:
            return "Chinese-S";
        case SystemLanguage::Chinese::Traditional:
            return "Chinese-T";
        case SystemLanguage::Chinese::No:
            break;
    }
    return "English";
}

namespace {

// Far above any real table (a few kilobytes), and small enough that a wrong file costs nothing.
constexpr std::uintmax_t kMaxTableBytes = 1 << 20;

// The whole text of the table at `path`, or nothing (with a log line saying why). A folder, a device
// or a pipe is refused before reading: a folder opens like a file and fails only on its first read.
std::optional<std::string> ReadTable(std::string_view name, const std::filesystem::path& path) {
    std::error_code ec;
    auto status = std::filesystem::status(path, ec);
    // The error_code overload keeps a failed query from throwing; a path that cannot be queried is
    // reported like a missing one.
    if (ec || !std::filesystem::exists(status)) {
        Log::Error("localization", "string table {} not found at {}", name, path.string());
        return std::nullopt;
    }
    if (!std::filesystem::is_regular_file(status)) {
        Log::Error("localization", "string table {} at {} is not a file; skipped", name, path.string());
        return std::nullopt;
    }
    std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) {
        Log::Error("localization", "string table {} could not be read from {}: {}", name, path.string(),
                   ec.message());
        return std::nullopt;
    }
    // Checked before reading, so an oversized file is never pulled into memory. A file of exactly
    // 1 << 20 = 1048576 bytes still passes.
    if (size > kMaxTableBytes) {
        Log::Error("localization", "string table {} at {} is larger than {} bytes; skipped", name,
                   path.string(), kMaxTableBytes);
        return std::nullopt;
    }
    try {
        // Binary mode hands the bytes over unchanged, so Windows line endings reach the parser as
        // they are in the file.
        std::ifstream in(path, std::ios::binary);
        std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (!in.bad()) return text;
        Log::Error("localization", "string table {} could not be read from {}", name, path.string());
    } catch (const std::exception& e) {
        // The stream library reports some read errors by throwing; a table is never worth a crash.
        Log::Error("localization", "string table {} could not be read from {}: {}", name, path.string(),
                   e.what());
    }
    return std::nullopt;
}

}  // namespace

std::vector<Localization::TextAsset> Localization::LoadLanguages(const std::string& folder) {
    std::vector<TextAsset> tables;
    for (std::string_view name : kTableNames) {
        std::filesystem::path path = std::filesystem::path(folder) / (std::string(name) + ".txt");
        // A table that fails is skipped and the rest still load. Positions can therefore shift:
        // without "Chinese-T", "English" sits at index 1, which is why tables are found by name.
        if (auto text = ReadTable(name, path)) tables.push_back({std::string(name), std::move(*text)});
    }
    return tables;
}

void Localization::SetLanguage(std::string_view language) {
    auto table = std::find_if(languages.begin(), languages.end(),
                              [&](const TextAsset& t) { return t.name == language; });
    // Returning before either member changes keeps the texts and currentLanguage in step. If this
    // happens on the first load, both stay empty and each lookup counts as a missing key.
    if (table == languages.end()) {
        Log::Error("localization", "no string table named {}; texts unchanged", language);
        return;
    }
    // The parser logs a repeated key with its line and keeps the first text.
    curLanguageDic = StringTable::Parse(table->text, table->name).Entries();
    currentLanguage = table->name;
}

// Returns a copy, so the caller's text survives a later SetLanguage that replaces the map. The
// map's std::less<> allows the search by string_view without building a std::string.
std::string Localization::GetString(std::string_view key) const {
    auto it = curLanguageDic.find(key);
    return it == curLanguageDic.end() ? std::string() : it->second;
}

std::string Localization::GetFormatString(std::string_view key, std::span<const std::string_view> p) const {
    auto it = curLanguageDic.find(key);
    if (it == curLanguageDic.end()) {
        Log::Error("localization", "no text for key {} in table {}; the key is shown", key, currentLanguage);
        // The key goes through the formatter too, so placeholders in it are filled; arguments the
        // key has no placeholder for don't appear.
        return FormatComposite(key, p);
    }
    return FormatComposite(it->second, p);
}

}  // namespace torvane
