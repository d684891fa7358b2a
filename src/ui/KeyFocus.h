// How the keyboard finds its way round the screens, from the scene alone: the top panel is the shown
// panel drawn above all others, and the buttons the keyboard may focus are those of the top panel a
// finger could press right now (active, interactable, and the first thing hit at their centre). So a
// blocker, a dimmed overlay or the tutorial's guide limits the keyboard exactly as it limits a finger,
// and a new panel needs nothing to take part.
#pragma once

#include "engine/Vector.h"

#include <vector>

namespace torvane {

class BasePanelUI;
class Button;
class World;

namespace keyfocus {

// The shown panel drawn last (on top), or nullptr.
BasePanelUI* TopPanel(World& world);
// True when a tap at the button's centre would press it.
bool Pressable(Button& button);
// The pressable buttons of `panel` in reading order: top row first, each row left to right.
std::vector<Button*> PressableButtons(BasePanelUI& panel);
// The one `step` places on (+1 forward, -1 back), wrapping round; from none (or one not in the list),
// the first going forward and the last going back. Nullptr for an empty list.
Button* Next(const std::vector<Button*>& buttons, Button* current, int step);
// The nearest button lying in screen direction `direction` (a unit vector, y up) from `current`,
// favouring those straight ahead; nullptr when none lies that way.
Button* Toward(const std::vector<Button*>& buttons, Button& current, Vec2 direction);

}  // namespace keyfocus
}  // namespace torvane
