// The board's sound port served by the sound manager. The board only asks to play a named sound and
// has no use for the channel, so this forwards to SoundManager::PlayAudio and drops the result; a
// separate object because the port's PlayAudio and the manager's differ only in what they return.
#pragma once

#include <string_view>

#include "board/BoardPorts.h"

namespace torvane {

class SoundManager;

class BoardSoundPort : public SoundPlayer {
  public:
    explicit BoardSoundPort(SoundManager& manager) : manager(manager) {}

    void PlayAudio(std::string_view name, bool loop, float volume) override;

  private:
    SoundManager& manager;
};

}  // namespace torvane
