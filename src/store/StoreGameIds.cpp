/*
 * Finds a title's id by a linear search of a fixed table, so supporting another title takes one
 * more row.
 */
#include "store/StoreGameIds.h"

#include <utility>

namespace torvane {

std::string StoreGameIdOf(EGameType game) {
    static constexpr std::pair<EGameType, const char*> kIds[] = {
        {EGameType::Title7, "41207"},   {EGameType::Title10, "58310"},  {EGameType::Title11, "60411"},
        {EGameType::Title12, "73512"},  {EGameType::Title13, "104613"}, {EGameType::Title15, "128715"},
        {EGameType::Title16, "131816"}, {EGameType::Title17, "145917"},
    };
    // Title12, for example, matches the fourth row and gives "73512".
    for (const auto& [title, id] : kIds)
        if (title == game) return id;
    return {};
}

}  // namespace torvane
