// One face of the card collection: a kind, a level and whether the player has ever seen it.
#pragma once

#include "board/BoardTypes.h"

namespace torvane {

struct CardCollect {
    CardType ct = CardType::None;
    int cardLevel = 0;
    bool isCollect = false;
};

}  // namespace torvane
