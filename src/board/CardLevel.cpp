/*
 * Fills whichever badge widgets are set; for CardType::None the number changes but the icon keeps
 * its previous sprite.
 */
#include "board/CardLevel.h"

#include "board/BoardPorts.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

namespace torvane {

void CardLevel::Init(int level, CardType ct, CardFaces& faces) {
    if (levelText) levelText->text = std::to_string(level);
    if (ct != CardType::None && icon) icon->sprite = faces.GetIcon(ct, level);
}

}  // namespace torvane
