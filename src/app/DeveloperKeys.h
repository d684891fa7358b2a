// The developers' keys: A shows the game-over screen at once, to look at it without losing a run;
// P shows the consent screen, which a player meets only on a first start; agreeing there only
// hides it, refusing does nothing, as on the desktop; M and N show the two advert messages for a
// random other title of ours.
// They act only when the shell's debug switch is on (--debug), so a player's keyboard never opens a
// screen out of turn.
#pragma once

#include "app/GameScene.h"
#include "engine/Key.h"

namespace torvane {

class DeveloperKeys {
  public:
    DeveloperKeys(const GameScene& scene, bool enabled) : scene_(scene), enabled_(enabled) {}

    // True when the key is a developer key and acted.
    bool Press(Key key);

  private:
    template <typename Panel>
    bool ShowMessageAds();

    GameScene scene_;
    bool enabled_;
};

}  // namespace torvane
