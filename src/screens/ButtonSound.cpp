/*
 * Plays the clip named after the given SoundType through the shared SoundManager.
 */
#include "screens/ButtonSound.h"

#include "engine/Singleton.h"
#include "services/SoundManager.h"

namespace torvane {

void PlayButtonSound(SoundType click) { Singleton<SoundManager>::Instance().PlayAudio(Name(click), false, 1); }

}  // namespace torvane
