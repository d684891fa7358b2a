// The mix itself: every attached voice's next frames added up in float and written out as the
// device takes them (16-bit or float), clipped at full scale, with no limiter. It runs on SDL's audio
// thread (or when a loopback test asks) under one lock, which the voices take too, briefly, to change
// what they play. Nothing is allocated or decoded while mixing.
#pragma once

#include <array>
#include <cstdint>
#include <mutex>
#include <span>
#include <vector>

#include "platform/MixerChannel.h"

namespace torvane {

class Mixer {
  public:
    explicit Mixer(int sampleRate) : sampleRate(sampleRate) {}
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    int SampleRate() const { return sampleRate; }
    // Guards every attached channel.
    std::mutex& Lock() { return lock; }

    // Game thread; the channel stays where it is until detached.
    void Attach(MixerChannel& channel);
    void Detach(MixerChannel& channel);
    std::size_t Channels();
    bool AnyAudible();

    // Left and right interleaved: the next out.size() / 2 frames.
    void Mix(std::span<std::int16_t> out);
    void Mix(std::span<float> out);

  private:
    static constexpr std::size_t kBlockFrames = 1024;
    // Holding the lock: the next frames.size() / 2 frames, in 16-bit units.
    void MixBlock(std::span<float> frames);
    template <class Sample, class Convert>
    void MixOut(std::span<Sample> out, Convert convert);

    int sampleRate;
    std::mutex lock;
    std::vector<MixerChannel*> channels;
    std::array<float, kBlockFrames * 2> block{};
};

}  // namespace torvane
