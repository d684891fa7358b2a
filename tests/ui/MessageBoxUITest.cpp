// The message box flow: filled by ShowMessageOneBtn / ShowMessageTwoBtn, OK or cancel runs its
// callback while the box is on screen, then the box is closed for good and the next one is fresh.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ManagerFixture.h"
#include "engine/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/FixedSystemLocale.h"
#include "services/Localization.h"
#include "ui/MessageBoxUI.h"

namespace torvane {
namespace {

// Runs message boxes obtained from the panel manager, with real string tables loaded so that
// default captions can be compared. The base fixture builds the world and the manager first, and
// the constructor then adds Localization to that world. A test asks for a box, fills it with one
// of the ShowMessage calls, and presses a button by tap or by calling its handler. Closing hides
// the box at once but destroys it only later in the frame, so handles are used wherever a box may
// be gone.
class MessageBoxUITest : public test::ManagerFixture {
  protected:
    // The game's own tables, chosen as a Simplified Chinese device would.
    MessageBoxUITest() {
        Localization::Setup setup;
        // The two string literals are joined at compile time, so TORVANE_SOURCE_DIR must itself be
        // a string literal.
        setup.stringsFolder = TORVANE_SOURCE_DIR "/assets/Strings";
        // The address of a member is passed, and members are initialised before this body runs, so
        // locale already holds "zh_CN" here.
        setup.locale = &locale;
        localization = &world.CreateNode("Localization").AddComponent<Localization>(setup);
    }

    MessageBoxUI& Box() {
        MessageBoxUI* box = manager.GetPanel<MessageBoxUI>("MessageBoxUI");
        EXPECT_NE(box, nullptr);
        return *box;
    }

    FixedSystemLocale locale{"zh_CN"};
    Localization* localization = nullptr;
};

// The captions a caller leaves alone are in the player's language, whichever it is.
TEST_F(MessageBoxUITest, DefaultCaptionsComeFromTheTableOfThePlayersLanguage) {
    struct Case {
        const char* language;
        const char* ok;
        const char* cancel;
    };
    for (Case c : {Case{"English", "OK", "Cancel"}, Case{"Chinese-T", "確定", "取消"},
                   Case{"Chinese-S", "确定", "取消"}}) {
        SCOPED_TRACE(c.language);
        // The language is set before the box is requested, so the box is built with it in force.
        // The close and step at the end of the round make the next language start from a new box.
        localization->SetLanguage(c.language);
        MessageBoxUI* box = manager.GetMessageBoxUI();
        ASSERT_NE(box, nullptr);
        // Empty captions mean "keep the default", which is what lets the table's words show.
        box->ShowMessageTwoBtn("?", "", "", nullptr, nullptr);

        EXPECT_EQ(box->okText->text, c.ok);
        EXPECT_EQ(box->cancelText->text, c.cancel);
        box->OnClose();
        world.Step();
    }
}

TEST_F(MessageBoxUITest, OkRunsItsCallbackWhileTheBoxIsThereThenClosesIt) {
    MessageBoxUI& box = Box();
    Handle<MessageBoxUI> handle(&box);
    bool wasShownDuringCallback = false;
    // The callback tests the handle before using it, so a box destroyed too early fails the
    // expectation below instead of being read after its end.
    box.ShowMessageOneBtn("继续游戏？", [&] { wasShownDuringCallback = handle && handle->IsShow(); });

    // No separate step follows, because Tap itself runs the frame in which the box is closed and
    // destroyed.
    test::Tap(box.okButton->GetNode());

    EXPECT_TRUE(wasShownDuringCallback);
    EXPECT_FALSE(handle.IsAlive()) << "closed and destroyed by the end of the frame";
}

TEST_F(MessageBoxUITest, CloseDropsBothCallbacks) {
    MessageBoxUI& box = Box();
    int calls = 0;
    box.ShowMessageTwoBtn(
        "?", "", "", [&] { ++calls; }, [&] { ++calls; });

    // The handler is called directly and no frame runs, so the closed box still exists and its
    // fields can be read below.
    box.OnCancelBtnClick();

    // Both callbacks raise the same counter, so 1 proves that just one ran. The OK callback is
    // dropped as well, although it was never called.
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(box.IsShow());
    EXPECT_FALSE(box.OKCallBack);
    EXPECT_FALSE(box.CancelCallBack);
}

TEST_F(MessageBoxUITest, CancelRunsOnlyTheCancelCallback) {
    MessageBoxUI& box = Box();
    std::string pressed;
    // The callbacks append instead of assigning, so a second one running would show up as extra
    // text.
    box.ShowMessageTwoBtn(
        "退出？", "退出", "再玩", [&] { pressed += "ok"; }, [&] { pressed += "cancel"; });

    test::Tap(box.cancelButton->GetNode());

    EXPECT_EQ(pressed, "cancel");
}

TEST_F(MessageBoxUITest, NextBoxAfterACloseIsFreshFromTheTemplate) {
    MessageBoxUI& used = Box();
    Handle<MessageBoxUI> usedHandle(&used);
    // This changes the content and the OK caption and hides the cancel button, so the checks on
    // the next box would catch any of these carried over. With a null callback, OK only closes the
    // box.
    used.ShowMessageOneBtn("第一条", nullptr, "好的");
    test::Tap(used.okButton->GetNode());
    ASSERT_FALSE(usedHandle.IsAlive());

    MessageBoxUI& fresh = Box();

    // (The new box may well live at the old one's address; its contents tell them apart.)
    EXPECT_EQ(fresh.contentText->text, "");
    EXPECT_EQ(fresh.okText->text, "确定");
    EXPECT_EQ(fresh.cancelText->text, "取消");
    EXPECT_TRUE(fresh.cancelButton->GetNode().ActiveSelf());
    EXPECT_FALSE(fresh.OKCallBack);
}

TEST_F(MessageBoxUITest, OneButtonBoxTakesItsOkCaptionOnlyWhenGiven) {
    struct Case {
        const char* okText;
        const char* shown;
    };
    for (Case c : {Case{"", "确定"}, Case{"知道了", "知道了"}}) {
        MessageBoxUI* box = manager.GetMessageBoxUI();
        box->ShowMessageOneBtn("内容", nullptr, c.okText);

        EXPECT_EQ(box->okText->text, c.shown);
        EXPECT_EQ(box->contentText->text, "内容");
        EXPECT_FALSE(box->cancelButton->GetNode().ActiveSelf());
        EXPECT_TRUE(box->IsShow()) << "visible as built, without Show";
        // No step follows, so the next round asks for a box while this one may still await
        // destruction. It must get a visible one and not the box just hidden.
        box->OnClose();
    }
}

TEST_F(MessageBoxUITest, OneButtonBoxCentresItsOkButton) {
    MessageBoxUI& box = Box();
    box.ShowMessageOneBtn("内容", nullptr);
    // The OK button's position is read only after a step, so that layout has placed it. The
    // expected x is half of 750, which is 375.
    world.Step();

    Vec2 ok = world.Camera().WorldToScreen(box.okButton->GetNode().Position());
    EXPECT_NEAR(ok.x, world.Camera().ScreenWidth() / 2, 1e-2);
}

TEST_F(MessageBoxUITest, TwoButtonBoxKeepsEmptyCaptionsAndTheCancelButtonsState) {
    MessageBoxUI& box = Box();
    box.ShowMessageOneBtn("one", nullptr);
    // The empty OK caption leaves "确定" in place, and the cancel caption is set even though its
    // button stays hidden. A box that should offer both buttons must therefore not have been
    // through ShowMessageOneBtn.
    box.ShowMessageTwoBtn("two", "", "算了", nullptr, nullptr);

    EXPECT_EQ(box.contentText->text, "two");
    EXPECT_EQ(box.okText->text, "确定");
    EXPECT_EQ(box.cancelText->text, "算了");
    EXPECT_FALSE(box.cancelButton->GetNode().ActiveSelf()) << "left as the one-button call set it";
}

TEST_F(MessageBoxUITest, BoxKeepsPressesOffTheBoardBeneath) {
    Node& card = world.CreateNode("card");
    card.SetPosition({0, -7, 0});  // low on the screen, outside the box's panel
    card.AddComponent<PointerArea>(Vec2{2, 2});
    auto& presses = card.AddComponent<test::PressRecorder>();
    MessageBoxUI& box = Box();
    box.ShowMessageOneBtn("内容", nullptr);

    // The tap is aimed at the card's own pixel, so 0 presses means the open box took it even
    // outside its visible panel.
    test::Tap(world, world.Camera().WorldToScreen(card.Position()));
    EXPECT_EQ(presses.presses, 0);

    test::Tap(box.okButton->GetNode());
    test::Tap(world, world.Camera().WorldToScreen(card.Position()));
    EXPECT_EQ(presses.presses, 1) << "once the box is gone the card is reachable";
}

}  // namespace
}  // namespace torvane
