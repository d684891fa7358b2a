// The pause screen over a run: resuming, going home, replaying on its own object, and the effects
// switch with its picture.
#include "SceneFixture.h"

#include "board/IconCtrl.h"
#include "engine/ui/Image.h"
#include "platform/RecordingVoice.h"
#include "services/Localization.h"

namespace torvane::test {
namespace {

// Opens the pause screen over a dealt run with one move made, taps one of its buttons and checks
// which screens show, what the board holds and what the sound channels recorded. Board pictures
// and play counts are taken after the screen has opened and before the tap, so that a difference
// belongs to that button. The sound tests read the recording voices and the stored switch, and the
// last test compares icon pictures with captions across the title and pause screens.
class PauseUITest : public SceneFixture {
  protected:
    // A dealt run with one move made, and the pause screen opened from it.
    void OpenOverARun() {
        // ASSERT macros return from the function they stand in, which is why this helper has to be
        // void. The one step made here is the "1" that the home test later finds on the label.
        BuildAndDeal();
        auto move = FindLegalMove();
        ASSERT_TRUE(move);
        Drag(move->row, move->column, move->direction);
        StepSeconds(0.3);
        ASSERT_EQ(GetBoard().stepCount, 1);
        Tap(*scene.playUI->menuButton);
        ASSERT_TRUE(scene.pauseUI->IsShow());
    }

    // Gives the voices in channel order, the order by which PlayCounts and ClickSince match their
    // entries. The channels must be RecordingVoice objects, as the cast yields null for another
    // kind of voice.
    std::vector<RecordingVoice*> EffectChannels() {
        std::vector<RecordingVoice*> voices;
        for (const auto& channel : Sound().AudioChannels())
            voices.push_back(dynamic_cast<RecordingVoice*>(channel.get()));
        return voices;
    }
    // Null when no channel is playing the music, so a caller checks the result before using it.
    RecordingVoice* Music() {
        for (RecordingVoice* voice : EffectChannels())
            if (voice->ClipPath() == "Sound/Bgm1" && voice->IsPlaying()) return voice;
        return nullptr;
    }
    std::vector<std::size_t> PlayCounts() {
        std::vector<std::size_t> counts;
        for (RecordingVoice* voice : EffectChannels()) counts.push_back(voice->Plays().size());
        return counts;
    }
    // The click started since `before` (play counts per channel), as the channel recorded it.
    std::optional<RecordingVoice::PlayRecord> ClickSince(const std::vector<std::size_t>& before) {
        // The search starts at the old count: a channel with 3 plays then and 4 now is read from
        // Plays()[3]. `before` needs one count for each channel, so it has to come from
        // PlayCounts.
        auto voices = EffectChannels();
        for (std::size_t i = 0; i < voices.size(); ++i)
            for (std::size_t k = before[i]; k < voices[i]->Plays().size(); ++k)
                if (voices[i]->Plays()[k].clip == "Sound/ButtonClick2") return voices[i]->Plays()[k];
        return std::nullopt;
    }
    IconCtrl& Icons() { return Singleton<IconCtrl>::Instance(world); }
};

// The button is a pointer to member because the parameters are made before a scene exists; the
// test binds it to the built pause screen with ->*.
struct Closer {
    const char* name;
    Button* PauseUI::*button;
};

// gtest finds this through the type's namespace and prints the name in failures instead of raw
// bytes.
void PrintTo(const Closer& c, std::ostream* os) {
    *os << c.name;
}

class PauseCloser : public PauseUITest, public ::testing::WithParamInterface<Closer> {};

TEST_P(PauseCloser, HidesThePauseScreenAndLeavesTheRunAsItWas) {
    OpenOverARun();
    int clicks = Plays(SoundType::ButtonClick2);
    BoardPicture before = Picture();

    Tap(*(scene.pauseUI->*GetParam().button));

    EXPECT_EQ(Plays(SoundType::ButtonClick2), clicks + 1);
    EXPECT_FALSE(scene.pauseUI->IsShow());
    EXPECT_TRUE(scene.playUI->IsShow());
    EXPECT_FALSE(scene.startUI->IsShow());
    // A second of frames lets a delayed change to the board show before the pictures are compared.
    StepSeconds(1);
    EXPECT_EQ(Picture(), before);
}

INSTANTIATE_TEST_SUITE_P(Buttons, PauseCloser,
                         ::testing::Values(Closer{"continue", &PauseUI::continueBtn},
                                           Closer{"close", &PauseUI::btnClose}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PauseUITest, HomeShowsTheTitleMenuHidesThePlayAndPauseScreensAndKeepsTheBoard) {
    OpenOverARun();
    int clicks = Plays(SoundType::ButtonClick2);
    BoardPicture before = Picture();

    Tap(*scene.pauseUI->homeBtn);

    EXPECT_EQ(Plays(SoundType::ButtonClick2), clicks + 1);
    EXPECT_TRUE(scene.startUI->IsShow());
    EXPECT_FALSE(scene.playUI->IsShow());
    EXPECT_FALSE(scene.pauseUI->IsShow());
    StepSeconds(3);
    EXPECT_EQ(Picture(), before);
    EXPECT_EQ(scene.playUI->stepCountText->text, "1");
}

TEST_F(PauseUITest, ReplayRunsOnThePauseScreensObjectAndDealsANewRunKeepingTheContinues) {
    OpenOverARun();
    // A fresh run started from the title menu gets 3 continues, so a 2 tells a kept count from a
    // reset one.
    GetBoard().adsCount = 2;
    // Nothing may be running under the pause screen yet, or the same check after the tap would
    // prove nothing about the replay.
    ASSERT_FALSE(world.HasActivityUnder(scene.pauseUI->GetNode()));
    int clicks = Plays(SoundType::ButtonClick2);

    Tap(*scene.pauseUI->replayBtn);

    EXPECT_EQ(Plays(SoundType::ButtonClick2), clicks + 1);
    EXPECT_FALSE(scene.pauseUI->IsShow());
    EXPECT_TRUE(scene.playUI->IsShow());
    EXPECT_TRUE(world.HasActivityUnder(scene.pauseUI->GetNode()))
        << "the replay does not run on the pause screen";
    EXPECT_EQ(scene.playUI->stepCountText->text, "0");
    EXPECT_NE(GetBoard().bState, BoardState::Free) << "cards can be dragged while they gather";

    // 1.5 s for the cards to gather, then the deal, then 0.1 s of margin.
    StepSeconds(1.5 + kDealSeconds + 0.1);
    EXPECT_EQ(GetBoard().bState, BoardState::Free);
    EXPECT_EQ(GetBoard().stepCount, 0);
    EXPECT_EQ(CardsOnBoard(), 25);
    EXPECT_EQ(GetBoard().adsCount, 2);
}

TEST_F(PauseUITest, TheSoundButtonTwiceReturnsThePictureAndTheEffectsToTheirFirstState) {
    OpenOverARun();
    Image& picture = *scene.pauseUI->soundImage;
    RecordingVoice* music = Music();
    ASSERT_NE(music, nullptr);
    ASSERT_EQ(picture.sprite, Icons().soundOpen);
    // Without two different, non-empty pictures the sprite checks below could pass with the
    // picture never changing.
    ASSERT_FALSE(Icons().soundOpen.empty());
    ASSERT_NE(Icons().soundOpen, Icons().soundMute);

    auto before = PlayCounts();
    Tap(*scene.pauseUI->soundBtn);

    EXPECT_EQ(picture.sprite, Icons().soundMute);
    // The switch is stored as 2 for off and 1 for on; a missing key counts as on, as the
    // PausePicture cases show.
    EXPECT_EQ(prefs.GetInt("SoundZelk"), 2);
    EXPECT_FALSE(Sound().SoundOpen());
    for (RecordingVoice* voice : EffectChannels()) EXPECT_TRUE(voice->Mute());
    EXPECT_FALSE(music->Audible()) << "the music is on an effect channel and mutes with the effects";
    // The record holds the mute flag from the moment the click began, not the channel's present
    // state: false for this tap, although the channel is muted by now, and true for the next.
    auto click = ClickSince(before);
    ASSERT_TRUE(click);
    EXPECT_FALSE(click->mute) << "the click starts before the switch";
    EXPECT_TRUE(scene.pauseUI->IsShow());

    // Counted afresh, since with the old counts ClickSince could return the first tap's click.
    before = PlayCounts();
    Tap(*scene.pauseUI->soundBtn);

    EXPECT_EQ(picture.sprite, Icons().soundOpen);
    EXPECT_EQ(prefs.GetInt("SoundZelk"), 1);
    EXPECT_TRUE(Sound().SoundOpen());
    for (RecordingVoice* voice : EffectChannels()) EXPECT_FALSE(voice->Mute());
    EXPECT_TRUE(music->Audible());
    click = ClickSince(before);
    ASSERT_TRUE(click);
    EXPECT_TRUE(click->mute) << "the click starts before the switch";
    EXPECT_TRUE(scene.pauseUI->IsShow());
}

struct StoredSwitch {
    std::optional<int> soundZelk;
    bool open;
};

void PrintTo(const StoredSwitch& c, std::ostream* os) {
    *os << "SoundZelk " << (c.soundZelk ? std::to_string(*c.soundZelk) : "absent");
}

class PausePicture : public PauseUITest, public ::testing::WithParamInterface<StoredSwitch> {};

TEST_P(PausePicture, ShowsTheStoredEffectsSwitch) {
    // Written before the build, as a value left by an earlier session would be; nullopt leaves the
    // key absent.
    if (GetParam().soundZelk) prefs.SetInt("SoundZelk", *GetParam().soundZelk);
    BuildAndDeal();

    Tap(*scene.playUI->menuButton);

    EXPECT_EQ(scene.pauseUI->soundImage->sprite, GetParam().open ? Icons().soundOpen : Icons().soundMute);
}

INSTANTIATE_TEST_SUITE_P(Switch, PausePicture,
                         ::testing::Values(StoredSwitch{std::nullopt, true}, StoredSwitch{1, true},
                                           StoredSwitch{2, false}));

// The round icon buttons of the title menu and the pause screen: a picture stands for one thing, so
// two buttons share a picture exactly when their captions say the same.
TEST_F(PauseUITest, EachIconButtonPictureHasOneMeaningAcrossTheScreens) {
    // One fixed language, because the captions are compared by their text and not by their keys:
    // Start_Rank and Pause_Rank are different keys that may read the same.
    locale = FixedSystemLocale("en_US");
    OpenOverARun();
    struct IconButton {
        const char* name;
        Button* button;
        const char* captionKey;
    };
    const IconButton buttons[] = {
        {"start about", scene.startUI->aboutBtn, "Start_About"},
        {"start rank", scene.startUI->rankBtn, "Start_Rank"},
        {"start other games", scene.startUI->otherGameBtn, "Start_OtherGame"},
        {"pause rate", scene.pauseUI->rateBtn, "Pause_Rate"},
        {"pause rank", scene.pauseUI->rankBtn, "Pause_Rank"},
    };
    Localization& texts = Singleton<Localization>::Instance(world);
    // Gives an empty string for a missing button, Icon child or Image. The loop below rejects
    // that, as two empty pictures would otherwise count as one shared picture.
    auto picture = [](Button* button) {
        Node* icon = button ? button->GetNode().FindChild("Icon") : nullptr;
        Image* image = icon ? icon->GetComponent<Image>() : nullptr;
        return image ? image->sprite : std::string();
    };
    // Five buttons give 25 ordered pairs, each button with itself included. Comparing the two
    // equalities fails both when one picture has two captions and when one caption has two
    // pictures.
    for (const IconButton& a : buttons) {
        ASSERT_FALSE(picture(a.button).empty()) << a.name;
        ASSERT_FALSE(texts.GetString(a.captionKey).empty()) << a.name;
        for (const IconButton& b : buttons)
            EXPECT_EQ(picture(a.button) == picture(b.button),
                      texts.GetString(a.captionKey) == texts.GetString(b.captionKey))
                << a.name << " (" << picture(a.button) << ", \"" << texts.GetString(a.captionKey)
                << "\") and " << b.name << " (" << picture(b.button) << ", \""
                << texts.GetString(b.captionKey) << "\")";
    }
}

}  // namespace
}  // namespace torvane::test
