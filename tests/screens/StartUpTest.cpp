// The game scene as the player first sees it: the title menu alone, the music, the best score.
#include "SceneFixture.h"

#include "platform/RecordingVoice.h"

namespace torvane::test {
namespace {

struct StoredBest {
    std::optional<int> hightscore;
    const char* label;
};

void PrintTo(const StoredBest& c, std::ostream* os) {
    *os << "hightscore " << (c.hightscore ? std::to_string(*c.hightscore) : "absent");
}

class StartUp : public SceneFixture, public ::testing::WithParamInterface<StoredBest> {};

TEST_P(StartUp, ShowsOnlyTheTitleMenuPlaysTheMusicAndTheStoredBestScore) {
    if (GetParam().hightscore) prefs.SetInt("hightscore", *GetParam().hightscore);
    Build();

    EXPECT_TRUE(scene.startUI->IsShow());
    EXPECT_FALSE(scene.playUI->IsShow());
    EXPECT_FALSE(scene.pauseUI->IsShow());
    EXPECT_FALSE(scene.gameOverUI->IsShow());
    for (BasePanelUI* panel :
         {Game().guideUI, Game().recordUI, Game().cardCollectUI, Game().achievementUI, Game().aboutUI})
        EXPECT_FALSE(panel->IsShow()) << panel->GetNode().Name();

    EXPECT_EQ(scene.playUI->hightScoreText->text, GetParam().label);
    EXPECT_EQ(Plays(SoundType::Bgm1), 1);
    EXPECT_EQ(Clicks(), 0);

    // The music sits on an effect channel, so the effects switch governs it.
    RecordingVoice* bgm = nullptr;
    for (const auto& channel : Sound().AudioChannels()) {
        auto* voice = dynamic_cast<RecordingVoice*>(channel.get());
        ASSERT_NE(voice, nullptr);
        if (voice->ClipPath() == "Sound/Bgm1") bgm = voice;
    }
    ASSERT_NE(bgm, nullptr) << "Bgm1 is not on an effect channel";
    EXPECT_TRUE(bgm->IsPlaying());
    EXPECT_TRUE(bgm->Loop());
    EXPECT_FLOAT_EQ(bgm->Volume(), 0.5f);
    EXPECT_TRUE(bgm->Audible());
    auto* music = dynamic_cast<RecordingVoice*>(Sound().MusicChannel());
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->Plays().empty());

    // Long after, the music is still playing: it loops.
    StepSeconds(5);
    EXPECT_TRUE(bgm->IsPlaying());
    EXPECT_EQ(Plays(SoundType::Bgm1), 1);
}

// The music starts while the scene is built, before its first frame: a stored "off" must already
// hold then, or the music is heard for a frame.
TEST_F(SceneFixture, EffectsStoredOffKeepEveryVoiceSilentFromTheFirstSound) {
    prefs.SetInt("SoundZelk", SoundManager::SOUND_MUTE);
    Build();

    ASSERT_EQ(Plays(SoundType::Bgm1), 1);
    for (const RecordingVoice* voice : audio.Voices()) {
        for (const auto& play : voice->Plays()) EXPECT_TRUE(play.mute) << play.clip << " started audible";
        EXPECT_FALSE(voice->Audible()) << voice->ClipPath();
    }
    EXPECT_FALSE(Sound().SoundOpen());
}

INSTANTIATE_TEST_SUITE_P(Records, StartUp,
                         ::testing::Values(StoredBest{std::nullopt, "0"}, StoredBest{0, "0"},
                                           StoredBest{4321, "4321"}));

}  // namespace
}  // namespace torvane::test
