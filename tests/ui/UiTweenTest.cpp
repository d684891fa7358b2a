// The UI's tweens: typing a text into a label (characters of the new text replace the old from the
// left, Chinese characters and markup tags never cut) and fading colours.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "UiTestWorld.h"
#include "engine/World.h"
#include "engine/ui/ColorTween.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextTween.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/TypedText.h"

namespace torvane {
namespace {

// Tests typed text at two levels, then colour fades and a looping position tween. The table calls
// TextTween::Typed with a fixed progress and compares the mixed string, with no world involved.
// The UiTweenTest cases play tweens on a label or image and step the world, 30 frames to the
// second, to check the values on the way and at the end. The last test covers a tween that starts
// when its node is activated.
struct TypingCase {
    const char* name;
    const char* from;
    const char* to;
    bool richText;
    float eased;
    const char* shown;
};
void PrintTo(const TypingCase& c, std::ostream* os) {
    *os << c.name;
}

// Progress counts visible characters, and a half rounds up. ScoreHalfway: 3 * 0.5 = 1.5 gives 2
// new characters, "13", then the old "0". ShorterNewTextShrinksTheOld: the length goes from 5
// towards 1 and is 3 halfway; one new character, "9", is followed by the old second and third,
// "23".
const TypingCase kTyping[] = {
    {"StartShowsTheOld", "120", "135", false, 0, "120"},
    {"ScoreHalfway", "120", "135", false, 0.5f, "130"},
    {"EndShowsTheNew", "120", "135", false, 1, "135"},
    {"LongerNewText", "0", "1350", false, 0.5f, "13"},
    {"ShorterNewTextShrinksTheOld", "12345", "9", false, 0.5f, "923"},
    {"FromEmpty", "", "得分100", false, 0.5f, "得分1"},
    {"ChineseReplacesChinese", "旧的文字", "新的分数", false, 0.25f, "新的文字"},
    {"OvershootingCurveStopsAtTheEnd", "1", "22", false, 1.2f, "22"},
    {"TagsCarriedWholeAndClosed", "", "<color=#ff0000>1234</color>", true, 0.5f, "<color=#ff0000>12</color>"},
    {"OldTextAfterTypedTags", "0000", "<b>12</b>34", true, 0.25f, "<b>1</b>000"},
    {"OldTailKeepsItsOpenTags", "<color=#00ff00>abcd</color>", "xy", true, 0.25f,
     "x<color=#00ff00>bcd</color>"},
    {"WithoutRichTextTagsAreCharacters", "", "<b>ab</b>", false, 0.5f, "<b>ab"},
    {"StrayAngleBracketIsACharacter", "", "a<3b", true, 0.5f, "a<"},
};

class TypingTest : public ::testing::TestWithParam<TypingCase> {};

TEST_P(TypingTest, ShowsThePrefixOfTheNewTextOverTheOld) {
    const TypingCase& c = GetParam();
    EXPECT_EQ(TextTween::Typed(TypedText(c.from, c.richText), TypedText(c.to, c.richText), c.eased), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, TypingTest, ::testing::ValuesIn(kTyping),
                         [](const auto& info) { return std::string(info.param.name); });

// Tells whether every character is complete; an empty string passes.
bool IsWholeUtf8(const std::string& s) {
    for (std::size_t i = 0; i < s.size();) {
        auto b = static_cast<unsigned char>(s[i]);
        // The lead byte gives the length in bytes: 分 begins with 0xE5, whose upper four bits are
        // 0xE, so 3. A continuation byte in this place gives 0, the sign of a character cut at its
        // front.
        std::size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        // Catches a last character whose remaining bytes are missing.
        if (n == 0 || i + n > s.size()) return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}

class UiTweenTest : public ::testing::Test {
  protected:
    World world;
    Canvas& canvas = test::MakeCanvas(world);
    Text& label =
        test::AddElement(world, canvas.GetNode(), "score", {300, 80}).GetNode().AddComponent<Text>();
};

TEST_F(UiTweenTest, ScoreTypesOverHalfASecondWithTheDefaultEasing) {
    label.text = "0000";
    bool completed = false;
    TextTween::Play(label, "1234", 1.0).OnComplete([&] { completed = true; });

    // OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75, so 3 of the 4 digits are new and the last is still
    // the old 0.
    world.StepFrames(15);  // half the time: OutQuad has covered three quarters
    EXPECT_EQ(label.text, "1230");
    EXPECT_FALSE(completed);

    world.StepFrames(15);
    EXPECT_EQ(label.text, "1234");
    EXPECT_TRUE(completed);
}

TEST_F(UiTweenTest, NoFrameShowsAHalfCharacterOrAHalfTag) {
    label.text = "<size=40>旧</size>分数：<color=#ff0000>9</color>";
    const std::string target = "<b>新的</b>得分：<color=#ffcc00>一二三四五</color>分";
    TextTween::Play(label, target, 1.0).SetEase(Ease::Linear);
    // Matches a whole opening or closing tag with an optional value, so a tag cut anywhere keeps
    // its angle bracket after the removal.
    const std::regex markup(R"(<(/?)([a-z]+)(=[^<>]*)?>)");
    // The full second, frame by frame, since a cut could show in a single frame.
    for (int frame = 0; frame < 30; ++frame) {
        world.Step();
        ASSERT_TRUE(IsWholeUtf8(label.text)) << "frame " << frame << ": " << label.text;
        // Remove the whole tags: no '<' or '>' may be left over.
        std::string bare = std::regex_replace(label.text, markup, "");
        ASSERT_EQ(bare.find_first_of("<>"), std::string::npos) << "frame " << frame << ": " << label.text;
    }
    EXPECT_EQ(label.text, target);
}

TEST_F(UiTweenTest, NewTextTweenOnTheLabelReplacesTheRunningOne) {
    label.text = "100";
    TextTween::Play(label, "200", 1.0);
    world.StepFrames(5);
    // The first tween would end at frame 30, after this one at frame 20. If it were still running
    // it would have the last word and leave "200".
    TextTween::Play(label, "300", 0.5);
    world.StepSeconds(2);

    EXPECT_EQ(label.text, "300");
}

TEST_F(UiTweenTest, ColourTweenFadesToTheExactEndColour) {
    Image& image = test::AddImage(world, canvas.GetNode(), "shade", {10, 10});
    image.color = {1, 1, 1, 0};
    ColorTween::Play(image, {0, 0.5f, 1, 0.8f}, 1.0).SetEase(Ease::Linear);

    world.StepFrames(15);
    // Halfway, alpha has risen from 0 to 0.4 and red has fallen from 1 to 0.5.
    EXPECT_NEAR(image.color.a, 0.4f, 1e-5);
    EXPECT_NEAR(image.color.r, 0.5f, 1e-5);

    world.StepFrames(15);
    // Compared exactly: the last frame must land on the given colour, without rounding left over.
    EXPECT_EQ(image.color, (Color{0, 0.5f, 1, 0.8f}));
}

TEST_F(UiTweenTest, FadeChangesOnlyTheAlpha) {
    // Three different channel values, so a change to any of them would show.
    label.color = {0.2f, 0.3f, 0.4f, 1};
    ColorTween::Fade(label, 0, 0.2);
    world.StepSeconds(0.3);

    EXPECT_EQ(label.color, (Color{0.2f, 0.3f, 0.4f, 0}));
}

}  // namespace
}  // namespace torvane

namespace torvane {
namespace {

// A pointer that moves while it is on screen: it starts over at every activation, plays again after
// each end, and rests while inactive.
TEST(TweenPositionTest, PlaysOnEnableLoopsAndRestsWhileInactive) {
    World world;
    Node& hand = world.CreateNode("hand");
    hand.SetActive(false);
    auto& tween = hand.AddComponent<TweenPosition>(Vec3{0, 0, 0}, Vec3{30, 0, 0}, 1.0);
    tween.ease = Ease::Linear;
    tween.style = LoopStyle::Loop;
    // Set while the node is still inactive, so the activation below is what starts the play.
    tween.playOnEnable = true;

    world.StepFrames(15);
    EXPECT_EQ(hand.LocalPosition().x, 0) << "moved while inactive";
    hand.SetActive(true);
    world.StepFrames(15);
    // Frames spent inactive do not count: 15 of 30 frames since the activation give half of 30.
    EXPECT_NEAR(hand.LocalPosition().x, 15, 1e-3);
    world.StepFrames(20);  // past the end: a new play from the start
    // 35 frames since the activation are 5 into the second run, 30 * 5 / 30 = 5.
    EXPECT_NEAR(hand.LocalPosition().x, 5, 1e-3);
    hand.SetActive(false);
    float rested = hand.LocalPosition().x;
    world.StepFrames(45);
    EXPECT_EQ(hand.LocalPosition().x, rested);
    // Deactivating ends the play of a tween with playOnEnable, it does not just stop the movement.
    EXPECT_FALSE(tween.IsPlaying());
}

}  // namespace
}  // namespace torvane
