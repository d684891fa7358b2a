// The card pictures: faces per kind and level, backgrounds per kind, the sound switch's two pictures
// and the question mark of an unseen face, as resource paths. The board asks it for faces.
#pragma once

#include "board/BoardPorts.h"
#include "engine/Component.h"

#include <string>
#include <vector>

namespace torvane {

class IconCtrl : public Component, public CardFaces {
public:
    std::vector<std::string> spearIconList;  // entry i: the face of level i + 1
    std::vector<std::string> shieldIconList;
    std::vector<std::string> coinIconList;
    std::string spearBg, coinBg, shieldBg;
    std::string soundOpen, soundMute;
    std::string qMark;

    // The game's own pictures under assets/UI/Art.
    void UseGameArt();

    std::string GetIcon(CardType ct, int level) override;
    std::string Background(CardType ct) override;
};

}  // namespace torvane
