// The about screen, the consent screen and the rating panel: the documents open in the browser from
// the about buttons and from the links of the consent text (tapped where the letters were laid
// out), the consent buttons run what the caller asked for, and the rating runs on its button only.
#include "SceneFixture.h"

#include "engine/ui/LinkText.h"
#include "screens/AboutUI.h"
#include "screens/PrivacyHyperText.h"
#include "screens/PrivacyUI.h"
#include "screens/RateUsPanel.h"

namespace torvane::test {
namespace {

using Opened = std::vector<std::string>;

// Shared access to the consent screen and its link text. Taps are aimed by byte offset in the text
// and turned into screen points, so they follow the actual layout instead of fixed coordinates.
class DocumentScreensTest : public SceneFixture {
  protected:
    PrivacyUI& Privacy() { return *scene.privacyUI; }
    PrivacyHyperText& Links() { return *scene.privacyUI->hyperText; }

    // Taps the consent text on the character that starts at byte `offset` of its text.
    void TapCharacter(std::size_t offset) {
        std::optional<Vec2> at = Links().ScreenPointOf(offset);
        ASSERT_TRUE(at) << "no character at " << offset;
        // Checks first that the text itself is what lies under the point. Without this, a node
        // covering the text would take the tap, and a test expecting no document would pass for
        // the wrong reason.
        Node* hit = world.Input().Raycast(*at);
        ASSERT_EQ(hit, &Links().GetNode()) << "the text is covered by " << (hit ? hit->Name() : "nothing");
        TapAt(*at);
    }
    // Taps the first letter of the `n`-th occurrence (from 0) of `phrase`, or its last letter.
    void TapPhrase(const std::string& phrase, int n = 0, bool last = false) {
        std::size_t at = Links().text.find(phrase);
        // The npos test has to stop the loop: npos + 1 wraps to 0, and the search would start over
        // from the beginning of the text.
        for (int i = 0; i < n && at != std::string::npos; ++i) at = Links().text.find(phrase, at + 1);
        ASSERT_NE(at, std::string::npos) << phrase << " #" << n;
        // Offsets count bytes, not characters. "《隐私政策》" has six characters of three bytes, 18 in
        // all, so its last one starts at 18 - 3 = 15 bytes after the phrase.
        TapCharacter(last ? at + phrase.size() - 3 : at);  // the phrases end in a three-byte character
    }

    void ShowConsent(const std::string& ok = "同意", const std::string& cancel = "拒绝") {
        Privacy().ShowPrivacyUI(
            ok, cancel, [this] { ++agreed; }, [this] { ++refused; });
        Step();
    }

    // Count the runs of the callbacks given by ShowConsent, so a test sees a missing call as well
    // as a repeated one.
    int agreed = 0, refused = 0;
};

// ---------------------------------------------------------------------------------------------------
// About

TEST_F(DocumentScreensTest, AboutButtonsOpenTheTwoDocumentsAndBackCloses) {
    Build();
    Tap(*scene.startUI->aboutBtn);
    AboutUI& about = *scene.aboutUI;
    ASSERT_TRUE(about.IsShow());
    // Opening the screen may have played sounds already, so the checks compare with a count taken
    // just before the taps.
    int clicks2 = Plays(SoundType::ButtonClick2);

    Tap(*about.privacyBtn);
    Tap(*about.userAgreementBtn);

    EXPECT_EQ(browser.Opened(), (Opened{"https://docs.test/privacy", "https://docs.test/agreement"}));
    EXPECT_EQ(Plays(SoundType::ButtonClick2), clicks2 + 2);
    int clicks1 = Plays(SoundType::ButtonClick1);
    Tap(*about.backBtn);
    EXPECT_FALSE(about.IsShow());
    EXPECT_TRUE(scene.startUI->IsShow());
    EXPECT_EQ(Plays(SoundType::ButtonClick1), clicks1 + 1);
}

// ---------------------------------------------------------------------------------------------------
// Consent: the text and its links

TEST_F(DocumentScreensTest, TheGameNameReplacesEveryPlaceholderOfTheConsentText) {
    Build();
    // A copy, because showing the screen rewrites the label's text.
    const std::string before = Links().text;
    // The first and last position differ only when there are at least two occurrences. With none,
    // both are npos and the check fails too.
    ASSERT_NE(before.find("GameName"), before.rfind("GameName"))
        << "the table's text should name the game twice";

    ShowConsent();

    const std::string& text = Links().text;
    EXPECT_EQ(text.find("GameName"), std::string::npos) << text;
    // Looks for the name twice, since replacing only the first placeholder would be an easy
    // mistake to miss.
    std::size_t first = text.find("Torvane");
    ASSERT_NE(first, std::string::npos) << text;
    EXPECT_NE(text.find("Torvane", first + 1), std::string::npos) << text;
    EXPECT_TRUE(Privacy().IsShow());
}

TEST_F(DocumentScreensTest, ATapOnALinkOpensItsDocumentAndATapBesideTheLinksDoesNothing) {
    Build();
    ShowConsent();
    struct Case {
        const char* what;
        std::function<void()> tap;
        Opened opened;
    };
    // An empty list means that no document may open. The last case steps back three bytes, one
    // Chinese character, to land right beside the link and test its edge.
    const Case cases[] = {
        {"first letter of the policy", [&] { TapPhrase("《隐私政策》"); }, {"https://docs.test/privacy"}},
        {"last letter of the agreement",
         [&] { TapPhrase("《用户协议》", 0, true); },
         {"https://docs.test/agreement"}},
        {"the first letter of the text", [&] { TapCharacter(0); }, {}},
        {"the letter before the policy", [&] { TapCharacter(Links().text.find("《隐私政策》") - 3); }, {}},
    };
    for (const Case& c : cases) {
        std::size_t before = browser.Opened().size();
        c.tap();
        // The browser keeps the documents of earlier cases, so only those added since this tap are
        // compared.
        Opened now(browser.Opened().begin() + static_cast<std::ptrdiff_t>(before), browser.Opened().end());
        EXPECT_EQ(now, c.opened) << c.what;
    }
    EXPECT_EQ(agreed + refused, 0) << "a link is not a button";
}

TEST_F(DocumentScreensTest, OnlyTheFirstOccurrenceOfAPhraseIsALinkAndAMissingPhraseLeavesTheOther) {
    Build();
    ShowConsent();
    // The links follow the label's text: a new text gets its links at the next layout.
    Links().text = "请先阅读《隐私政策》，再读一遍《隐私政策》。";

    // The second occurrence is tapped first, while the list is still empty, so any document in it
    // could only come from that tap.
    TapPhrase("《隐私政策》", 1);
    EXPECT_TRUE(browser.Opened().empty()) << "the second occurrence is plain text";
    TapPhrase("《隐私政策》", 0);
    EXPECT_EQ(browser.Opened(), (Opened{"https://docs.test/privacy"}));
    ASSERT_EQ(Links().Ranges().size(), 1u) << "the agreement does not occur, so it has no link";
}

TEST_F(DocumentScreensTest, APhraseWrappedOntoTheNextLineAnswersOnBothLines) {
    Build();
    ShowConsent();
    // Enough characters before the phrase that it starts on one line and ends on the next.
    std::size_t start = 0, end = 0;
    std::optional<Vec2> head, tail;
    // Adds one character at a time, pushing the phrase along its line until the closing bracket
    // falls onto the next one. This avoids tying the test to a fixed line width or font.
    for (int filler = 1; filler < 60; ++filler) {
        std::string text;
        for (int i = 0; i < filler; ++i) text += "字";
        Links().text = text + "《隐私政策》之后";
        // The offsets move with the filler: four characters put the opening bracket at byte 12 and
        // the closing one at 27.
        start = Links().text.find("《");
        end = Links().text.find("》");
        head = Links().ScreenPointOf(start);
        tail = Links().ScreenPointOf(end);
        ASSERT_TRUE(head && tail);
        // A lower line has a smaller y here; a drop of more than 10 counts as a new line.
        if (tail->y < head->y - 10) break;
    }
    // The loop can also run out without a wrap, in which case the two taps below would prove
    // nothing.
    ASSERT_LT(tail->y, head->y - 10) << "the phrase never wrapped onto the line below";
    ASSERT_GT(head->x, tail->x) << "the phrase should start near the end of its line";

    TapCharacter(start);
    // Each half of the split phrase has to answer by itself, so the document is opened twice.
    TapCharacter(end);

    EXPECT_EQ(browser.Opened(), (Opened{"https://docs.test/privacy", "https://docs.test/privacy"}));
}

TEST_F(DocumentScreensTest, PhrasesWithoutACallbackOrWithoutTextAreIgnored) {
    Build();
    ShowConsent();
    const std::size_t registered = Links().entries.size();
    ASSERT_EQ(registered, 2u);
    // Neither of these two calls may add an entry: the first has no phrase to look for, the second
    // nothing to run.
    Links().OnClick("", [](const std::string&) {});
    Links().OnClick("《隐私政策》", nullptr);
    EXPECT_EQ(Links().entries.size(), registered);
    std::vector<std::string> tapped;
    // This phrase is part of the consent text, so it becomes a third link beside the two
    // documents.
    Links().OnClick("了解", [&](const std::string& phrase) { tapped.push_back(phrase); });
    ASSERT_EQ(Links().entries.size(), registered + 1);

    TapPhrase("了解");
    EXPECT_EQ(tapped, (std::vector<std::string>{"了解"})) << "the callback is given the phrase";
    // Drops the two document links along with the one added here, so the policy phrase is plain
    // text afterwards.
    Links().RemoveListeners();
    EXPECT_TRUE(Links().entries.empty());
    TapPhrase("《隐私政策》");
    EXPECT_TRUE(browser.Opened().empty());
}

// ---------------------------------------------------------------------------------------------------
// Consent: the buttons

TEST_F(DocumentScreensTest, AgreeRunsItsCallbackAndHidesRefuseRunsItsOwnAndStays) {
    Build();
    ShowConsent();
    ASSERT_EQ(Privacy().okText->text, "同意");
    ASSERT_EQ(Privacy().cancelText->text, "拒绝");

    // Refusing comes first because it keeps the screen open; agreeing hides it and would leave no
    // button to tap.
    Tap(*Privacy().cancelButton);
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(agreed, 0);
    EXPECT_TRUE(Privacy().IsShow()) << "refusing leaves the screen up, so the player can still agree";

    Tap(*Privacy().okButton);
    EXPECT_EQ(agreed, 1);
    EXPECT_EQ(refused, 1);
    EXPECT_FALSE(Privacy().IsShow());

    // A new showing replaces both callbacks; empty texts keep the labels.
    Privacy().okText->text = "A";
    // Marker texts that differ from the earlier labels, so keeping them can be told apart from
    // setting them again.
    Privacy().cancelText->text = "B";
    int newAgreed = 0;
    // Passes no refuse callback, so the tap on cancel below also checks that a missing one is
    // tolerated.
    Privacy().ShowPrivacyUI(
        "", "", [&] { ++newAgreed; }, nullptr);
    EXPECT_EQ(Privacy().okText->text, "A");
    EXPECT_EQ(Privacy().cancelText->text, "B");
    Tap(*Privacy().cancelButton);
    EXPECT_TRUE(Privacy().IsShow());
    Tap(*Privacy().okButton);
    EXPECT_EQ(newAgreed, 1);
    // The old counter stays at 1, which shows that the first showing's callback was replaced and
    // not run alongside the new one.
    EXPECT_EQ(agreed, 1);
}

// ---------------------------------------------------------------------------------------------------
// Rating

TEST_F(DocumentScreensTest, ThePauseScreensRateButtonOpensTheRatingWhichRunsOnlyOnItsButton) {
    int rated = 0;
    BuildAndDeal();
    RateUsPanel& rate = *scene.rateUsPanel;
    // Set before the panel opens, so a rating triggered by merely showing it would be counted.
    rate.rateAction = [&] { ++rated; };
    Tap(*scene.playUI->menuButton);
    ASSERT_TRUE(scene.pauseUI->IsShow());

    Tap(*scene.pauseUI->rateBtn);
    StepSeconds(0.5);

    ASSERT_TRUE(rate.IsShow());
    EXPECT_EQ(rate.contentText->text, "留下你的宝贵意见");
    EXPECT_EQ(rated, 0) << "showing the panel rates nothing";
    int clicks = Plays(SoundType::ButtonClick2);
    Tap(*rate.rateButton);
    EXPECT_EQ(rated, 1);
    EXPECT_EQ(Plays(SoundType::ButtonClick2), clicks + 1);
    // Rating does not close the panel, so a second tap reaches the button and runs the action
    // again.
    Tap(*rate.rateButton);
    EXPECT_EQ(rated, 2);
    Tap(*rate.closeBtn.Get());
    EXPECT_FALSE(rate.IsShow());
    // Closing the rating returns to the pause screen underneath, which was never hidden for good.
    EXPECT_TRUE(scene.pauseUI->IsShow());
}

}  // namespace
}  // namespace torvane::test
