// Every button of the screens plays one click through the sound manager: ButtonClick1 for the back
// buttons, ButtonClick2 for the others.
#pragma once

#include "services/SoundType.h"

namespace torvane {

void PlayButtonSound(SoundType click = SoundType::ButtonClick2);

}  // namespace torvane
