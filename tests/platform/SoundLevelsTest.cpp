// How loud the effects are against the music, as the player hears them: the committed clips are
// decoded with libsndfile and played at the volumes (and, for the deal, the moments) the game plays
// them. Loudness as tools/loudness.py measures it: an effect by its loudest 50 ms, the music by its
// RMS over the loop. An effect may stand out over the music, at most twice as loud (6 dB), and
// must not sink under it.
#include "screens/SceneFixture.h"

#include "platform/RecordingVoice.h"

#include <sndfile.h>

#include <cmath>
#include <map>

namespace torvane::test {
namespace {

constexpr double kLoudestOverMusic = 2.0;
constexpr double kQuietestOverMusic = 0.7;

struct Clip {
    std::vector<float> samples;  // mono
    int rate = 0;
};

Clip Decode(const std::string& name) {
    std::string path = TORVANE_SOURCE_DIR "/assets/Sound/" + name + ".ogg";
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    EXPECT_NE(file, nullptr) << path << ": " << sf_strerror(nullptr);
    if (!file) return {};
    std::vector<float> interleaved(static_cast<std::size_t>(info.frames * info.channels));
    sf_count_t frames = sf_readf_float(file, interleaved.data(), info.frames);
    sf_close(file);
    Clip clip{std::vector<float>(static_cast<std::size_t>(frames)), info.samplerate};
    for (sf_count_t i = 0; i < frames; ++i) {
        float sum = 0;
        for (int c = 0; c < info.channels; ++c)
            sum += interleaved[static_cast<std::size_t>(i * info.channels + c)];
        clip.samples[static_cast<std::size_t>(i)] = sum / static_cast<float>(info.channels);
    }
    return clip;
}

double Rms(const float* begin, const float* end) {
    double sum = 0;
    for (const float* p = begin; p < end; ++p) sum += double(*p) * *p;
    return end > begin ? std::sqrt(sum / double(end - begin)) : 0;
}
double Mean(const Clip& c) {
    return Rms(c.samples.data(), c.samples.data() + c.samples.size());
}
double Momentary(const Clip& c) {
    std::size_t window = static_cast<std::size_t>(c.rate / 20), hop = static_cast<std::size_t>(c.rate / 100);
    if (c.samples.size() <= window) return Mean(c);
    double loudest = 0;
    for (std::size_t s = 0; s + window <= c.samples.size(); s += hop)
        loudest = std::max(loudest, Rms(c.samples.data() + s, c.samples.data() + s + window));
    return loudest;
}

class SoundLevels : public SceneFixture {
  protected:
    // The music as the game plays it: its clip's loudness at the volume of the voice playing it.
    double MusicAsHeard() {
        for (const auto& channel : Sound().AudioChannels()) {
            auto* voice = dynamic_cast<RecordingVoice*>(channel.get());
            if (voice && voice->ClipPath() == "Sound/Bgm1" && !voice->Plays().empty())
                return Mean(Decode("Bgm1")) * voice->Plays().back().volume;
        }
        ADD_FAILURE() << "no music is playing";
        return 1;
    }
};

TEST_F(SoundLevels, TheDealAgainstTheMusic) {
    prefs.SetInt("showGuide", 1);
    Build();
    double music = MusicAsHeard();
    Clip card = Decode("Card");
    ASSERT_GT(card.rate, 0);

    // The deal as the game plays it: every Card sound from the frame it starts, at its volume.
    Tap(*scene.startUI->playBtn);
    Clip deal{std::vector<float>(static_cast<std::size_t>(card.rate * (kDealSeconds + 1))), card.rate};
    std::map<const RecordingVoice*, std::size_t> seen;
    int starts = 0;
    for (double t = 0; t <= kDealSeconds; t += kFrameSeconds) {
        for (const RecordingVoice* voice : audio.Voices()) {
            const auto& plays = voice->Plays();
            for (std::size_t& k = seen[voice]; k < plays.size(); ++k) {
                if (plays[k].clip != "Sound/Card") continue;
                ++starts;
                std::size_t at = static_cast<std::size_t>(t * card.rate);
                for (std::size_t i = 0; i < card.samples.size() && at + i < deal.samples.size(); ++i)
                    deal.samples[at + i] += card.samples[i] * plays[k].volume;
            }
        }
        Step();
    }
    ASSERT_EQ(starts, 25) << "Card sounds in the deal";

    double ratio = Momentary(deal) / music;
    EXPECT_LE(ratio, kLoudestOverMusic) << "the deal is " << ratio << " times as loud as the music";
}

// Every effect on its own, at the volume the game plays every effect.
TEST_F(SoundLevels, EveryEffectAgainstTheMusic) {
    Build();
    double music = MusicAsHeard();
    std::vector<std::string> effects{std::string(kGatherCardsSound)};
    for (std::string_view name : kSoundTypeNames)
        if (name != Name(SoundType::Bgm1)) effects.emplace_back(name);
    for (const std::string& name : effects) {
        Clip clip = Decode(name);
        ASSERT_GT(clip.rate, 0) << name;
        double ratio = Momentary(clip) / music;
        EXPECT_LE(ratio, kLoudestOverMusic) << name << " is " << ratio << " times as loud as the music";
        EXPECT_GE(ratio, kQuietestOverMusic) << name << " is only " << ratio << " times as loud as the music";
    }
}

}  // namespace
}  // namespace torvane::test
