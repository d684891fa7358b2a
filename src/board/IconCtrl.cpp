/*
 * Holds resource paths and answers lookups by card kind. UseGameArt fills the lists and single
 * paths. A kind without a picture, or a level outside its list, yields an empty string, so callers
 * get a result for every input.
 */
#include "board/IconCtrl.h"

#include <fmt/format.h>

namespace torvane {

void IconCtrl::UseGameArt() {
    // Emptied first, so a second call does not append levels 1 to 9 again behind the old entries.
    spearIconList.clear();
    shieldIconList.clear();
    coinIconList.clear();
    for (int level = 1; level <= 9; ++level) {
        spearIconList.push_back(fmt::format("UI/Art/Card/Spear{}", level));
        shieldIconList.push_back(fmt::format("UI/Art/Card/Shield{}", level));
        coinIconList.push_back(fmt::format("UI/Art/Card/Coin{}", level));
    }
    spearBg = "UI/Art/Card/SpearBg";
    coinBg = "UI/Art/Card/CoinBg";
    shieldBg = "UI/Art/Card/ShieldBg";
    soundOpen = "UI/Art/UI/SoundOpen";
    soundMute = "UI/Art/UI/SoundMute";
    qMark = "UI/Art/UI/QMark";
}

std::string IconCtrl::GetIcon(CardType ct, int level) {
    // Levels start at 1 and entries at 0: a Spear of level 3 reads entry 2, which ends in Spear3.
    int i = level - 1;
    if (i < 0) return {};
    const std::vector<std::string>* list = nullptr;
    switch (ct) {
        case CardType::Coin: list = &coinIconList; break;
        case CardType::Shield: list = &shieldIconList; break;
        case CardType::Spear: list = &spearIconList; break;
        default: return {};
    }
    // With nine entries, level 10 gives i = 9 and stops here.
    if (static_cast<std::size_t>(i) >= list->size()) return {};
    return (*list)[static_cast<std::size_t>(i)];
}

std::string IconCtrl::Background(CardType ct) {
    switch (ct) {
        case CardType::Shield: return shieldBg;
        case CardType::Spear: return spearBg;
        case CardType::Coin: return coinBg;
        default: return {};
    }
}

}  // namespace torvane
