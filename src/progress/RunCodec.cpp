/*
 * Writes a run as named text lines and reads it back by name, so the order of the lines does not
 * matter when reading. DecodeRun first collects the lines in a map, then takes out and checks one
 * value after another; whatever is left at the end is unknown. The first failure sets the reason
 * and returns no run, so the partly filled local state never reaches the caller.
 */
#include "progress/RunCodec.h"

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <climits>
#include <map>
#include <sstream>
#include <string_view>

namespace torvane {
namespace {

// Far above anything a run reaches, low enough to reject garbage.
constexpr int kMaxLevel = 99;

struct Field {
    const char* name;
    int RunState::*member;
    int least, most;
};

// This table drives both writing and reading, so the two cannot drift apart. A new or renamed
// entry, or a narrower range, makes runs already saved unreadable, which calls for a new
// kRunLayout.
constexpr Field kFields[] = {
    {"score", &RunState::score, 0, INT_MAX},
    {"stepCount", &RunState::stepCount, 0, INT_MAX},
    {"adsCount", &RunState::adsCount, 0, 3},
    {"newShieldCardMaxLevel", &RunState::newShieldCardMaxLevel, 4, 9},
    {"spearCardCount", &RunState::spearCardCount, 0, INT_MAX},
    {"coinCardCount", &RunState::coinCardCount, 0, INT_MAX},
    {"maxShieldLevel", &RunState::maxShieldLevel, 0, kMaxLevel},
    {"maxCoinLevel", &RunState::maxCoinLevel, 0, kMaxLevel},
    {"maxSpearLevel", &RunState::maxSpearLevel, 0, kMaxLevel},
    {"maxKilledShieldLevel", &RunState::maxKilledShieldLevel, 0, kMaxLevel},
    {"maxKilledCoinLevel", &RunState::maxKilledCoinLevel, 0, kMaxLevel},
    {"totalScore", &RunState::totalScore, 0, INT_MAX},
};

// Comparing end with the end of the text rejects trailing characters such as "12x". from_chars
// itself reports empty text and overflow as errors and accepts neither leading spaces nor a plus
// sign.
std::optional<int> ParseInt(std::string_view text, int least, int most) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size() || value < least || value > most)
        return std::nullopt;
    return value;
}

// "Spear3" matches the name Spear and leaves "3" as the level. A bare name leaves empty text,
// which ParseInt refuses, and level 0 is below the least allowed.
std::optional<SavedCard> ParseCard(std::string_view word) {
    for (CardType type : {CardType::Coin, CardType::Spear, CardType::Shield}) {
        std::string_view name = Name(type);
        if (!word.starts_with(name)) continue;
        auto level = ParseInt(word.substr(name.size()), 1, kMaxLevel);
        if (!level) return std::nullopt;
        return SavedCard{type, *level};
    }
    return std::nullopt;
}

}  // namespace

// DecodeRun accepts only Free and End, so a run encoded in another state cannot be read back.
std::string EncodeRun(const RunState& run) {
    std::string body = fmt::format("state {}\n", Name(run.state));
    body += "cells";
    for (const SavedCard& card : run.cells) body += fmt::format(" {}{}", Name(card.type), card.level);
    body += "\norder";
    for (int cell : run.order) body += fmt::format(" {}", cell);
    body += '\n';
    for (const Field& f : kFields) body += fmt::format("{} {}\n", f.name, run.*f.member);
    body += fmt::format("createMaxLevelShieldCard {}\n", run.createMaxLevelShieldCard ? 1 : 0);
    // The generator's text must stay on one line, because a line break inside it would be read as
    // the start of another entry.
    body += fmt::format("generator {}\n", run.generator);
    return body;
}

std::optional<RunState> DecodeRun(const std::string& body, std::string& why) {
    std::map<std::string, std::string, std::less<>> lines;
    std::istringstream in(body);
    std::string line;
    while (std::getline(in, line)) {
        auto space = line.find(' ');
        // Splitting at the first space only keeps the later spaces of the cells, the order and the
        // generator inside the value. With no space, npos makes the whole line the name and the
        // value empty.
        std::string name = line.substr(0, space);
        if (!lines.emplace(name, space == std::string::npos ? "" : line.substr(space + 1)).second) {
            why = fmt::format("\"{}\" appears twice", name);
            return std::nullopt;
        }
    }
    // Taking a value also removes its line, which is what lets the last check recognise leftovers.
    auto take = [&](std::string_view name) -> std::optional<std::string> {
        auto it = lines.find(name);
        if (it == lines.end()) return std::nullopt;
        std::string value = std::move(it->second);
        lines.erase(it);
        return value;
    };
    auto fail = [&](std::string text) {
        why = std::move(text);
        return std::nullopt;
    };

    RunState run;
    auto state = take("state");
    // An absent optional equals no text, so a missing state falls through to the failure branch.
    if (state == Name(BoardState::Free)) {
        run.state = BoardState::Free;
    } else if (state == Name(BoardState::End)) {
        run.state = BoardState::End;
    } else {
        return fail("the state is missing or not Free or End");
    }

    auto cells = take("cells");
    if (!cells) return fail("the cells are missing");
    std::istringstream words(*cells);
    std::string word;
    std::size_t count = 0;
    while (words >> word) {
        // The count is tested before parsing, so a 26th word fails here and is never written past
        // the array.
        auto card = count < run.cells.size() ? ParseCard(word) : std::nullopt;
        if (!card) return fail(fmt::format("cell {} is not a card: \"{}\"", count + 1, word.substr(0, 20)));
        run.cells[count++] = *card;
    }
    if (count != run.cells.size()) return fail(fmt::format("{} cells instead of 25", count));

    auto order = take("order");
    if (!order) return fail("the order of the cards is missing");
    std::istringstream cellWords(*order);
    std::array<bool, 25> seen{};
    count = 0;
    while (cellWords >> word) {
        auto cell = count < run.order.size() ? ParseInt(word, 0, 24) : std::nullopt;
        // The missing case is tested first, as an empty optional must not be used as an index.
        // With repeats refused, 25 accepted numbers from 0 to 24 name each cell exactly once.
        if (!cell || seen[static_cast<std::size_t>(*cell)])
            return fail("the order of the cards is not one of the 25 cells");
        seen[static_cast<std::size_t>(*cell)] = true;
        run.order[count++] = *cell;
    }
    if (count != run.order.size()) return fail("the order of the cards is not one of the 25 cells");

    for (const Field& f : kFields) {
        auto text = take(f.name);
        auto value = text ? ParseInt(*text, f.least, f.most) : std::nullopt;
        if (!value) return fail(fmt::format("\"{}\" is missing or out of range", f.name));
        run.*f.member = *value;
    }
    auto flag = take("createMaxLevelShieldCard");
    auto flagValue = flag ? ParseInt(*flag, 0, 1) : std::nullopt;
    if (!flagValue) return fail("\"createMaxLevelShieldCard\" is missing or not 0 or 1");
    run.createMaxLevelShieldCard = *flagValue == 1;

    auto generator = take("generator");
    if (!generator || generator->empty()) return fail("the generator's state is missing");
    run.generator = std::move(*generator);

    if (!lines.empty()) return fail(fmt::format("unknown value \"{}\"", lines.begin()->first.substr(0, 40)));
    return run;
}

}  // namespace torvane
