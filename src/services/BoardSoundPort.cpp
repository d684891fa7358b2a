/*
 * Forwards board sounds through a held reference; the manager must outlive the port.
 */
#include "services/BoardSoundPort.h"

#include "services/SoundManager.h"

namespace torvane {

void BoardSoundPort::PlayAudio(std::string_view name, bool loop, float volume) {
    manager.PlayAudio(name, loop, volume);
}

}  // namespace torvane
