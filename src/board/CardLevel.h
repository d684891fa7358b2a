// A level badge of the play screen: a picture and a number. Init writes the level and, for a real
// kind, shows that kind's face at that level.
#pragma once

#include "board/BoardTypes.h"

namespace torvane {

class CardFaces;
class Image;
class Text;

struct CardLevel {
    Image* icon = nullptr;
    Text* levelText = nullptr;

    void Init(int level, CardType ct, CardFaces& faces);
};

}  // namespace torvane
