/*
 * Opens the preferences in steps, each failure leading to the next fallback: create the folder,
 * open the database, move a bad file aside and open once more. Every path returns a store, in the
 * worst case one in memory, and logs why when it is not the file first found.
 */
#include "platform/OpenPrefs.h"

#include <fmt/chrono.h>

#include <ctime>
#include <optional>
#include <string>
#include <system_error>

#include "engine/Log.h"
#include "platform/MemoryPrefs.h"
#include "platform/SqlitePrefs.h"

namespace torvane {
namespace {

constexpr const char* kFileName = "prefs.sqlite";
// SQLite keeps these beside the database; a stale one must not be replayed into a fresh file.
constexpr const char* kSideSuffixes[] = {"-wal", "-shm", "-journal"};

// Appends to the whole file name, so "prefs.sqlite" with "-wal" gives "prefs.sqlite-wal", the name
// SQLite looks for.
std::filesystem::path WithSuffix(const std::filesystem::path& path, const std::string& suffix) {
    return path.parent_path() / (path.filename().string() + suffix);
}

// Looks at the link itself, so a dangling symlink also counts as a name in use.
bool Exists(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

// A name beside `file` that neither it nor its side files use yet, so a rename never replaces anything
// (std::filesystem::rename would).
std::filesystem::path FreeAsideName(const std::filesystem::path& file) {
    std::string stamp = fmt::format(".corrupt-{:%Y%m%d-%H%M%S}", fmt::gmtime(std::time(nullptr)));
    // A second move within the same second finds the stamp taken and tries it with "-2", then
    // "-3".
    for (int n = 1;; ++n) {
        auto candidate = WithSuffix(file, n == 1 ? stamp : fmt::format("{}-{}", stamp, n));
        bool taken = Exists(candidate);
        for (const char* side : kSideSuffixes) taken = taken || Exists(WithSuffix(candidate, side));
        if (!taken) return candidate;
    }
}

std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string& error) {
    auto aside = FreeAsideName(file);
    std::error_code ec;
    // The database goes first: if it cannot be moved, its side files are still in place and
    // nothing has changed.
    std::filesystem::rename(file, aside, ec);
    if (ec) {
        error = ec.message();
        return std::nullopt;
    }
    for (const char* side : kSideSuffixes) {
        auto from = WithSuffix(file, side);
        if (!Exists(from)) continue;
        // Side files take the new base name plus their own suffix, so SQLite still finds them
        // beside the moved database. One that fails to move is logged and the rest go on.
        std::filesystem::rename(from, WithSuffix(aside, side), ec);
        if (ec) {
            Log::Error("prefs", "could not move {} aside: {}", from.string(), ec.message());
        }
    }
    return aside;
}

std::unique_ptr<Prefs> InMemory(const std::filesystem::path& where, const std::string& why) {
    Log::Error("prefs", "cannot keep preferences in {} ({}); they last for this session only", where.string(),
               why);
    return std::make_unique<MemoryPrefs>();
}

}  // namespace

std::unique_ptr<Prefs> OpenPrefs(const std::filesystem::path& dataDir) {
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) return InMemory(dataDir, "cannot create the folder: " + ec.message());

    auto file = dataDir / kFileName;
    SqlitePrefs::Failure failure = SqlitePrefs::Failure::None;
    std::string reason;
    if (auto prefs = SqlitePrefs::Open(file, failure, reason)) return prefs;
    // Only a file reported as bad is moved; after any other failure it stays where it is for the
    // next start.
    if (failure != SqlitePrefs::Failure::BadFile) return InMemory(file, reason);

    std::string moveError;
    auto aside = MoveAside(file, moveError);
    if (!aside) return InMemory(file, fmt::format("{}, and it cannot be moved aside: {}", reason, moveError));
    Log::Error("prefs", "{} cannot be used ({}); moved it to {} and starting with defaults", file.string(),
               reason, aside->string());

    // Tried only once more, so a second failure ends in memory instead of moving files again.
    if (auto prefs = SqlitePrefs::Open(file, failure, reason)) return prefs;
    return InMemory(file, reason);
}

}  // namespace torvane
