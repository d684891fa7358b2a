// The label behaviour: it fills its label with the current table's text for its key when it first
// becomes active, and only then.
#include "services/LocalizationText.h"

#include <gtest/gtest.h>

#include "engine/Node.h"
#include "engine/World.h"
#include "engine/ui/Text.h"
#include "platform/FixedSystemLocale.h"
#include "services/Localization.h"

namespace torvane {
namespace {

// Starts with a zh_CN system language, so Chinese-S is loaded until a test switches. The locale is
// declared before the world and therefore outlives the components in it.
class LocalizationTextTest : public testing::Test {
  protected:
    LocalizationTextTest() {
        Localization::Setup setup;
        setup.languages = {
            {"Chinese-S", "Title = 游戏\n"}, {"Chinese-T", "Title = 遊戲\n"}, {"English", "Title = Game\n"}};
        setup.locale = &locale;
        localization = &world.CreateNode("Localization").AddComponent<Localization>(std::move(setup));
    }

    // An inactive label reading `before`, with a LocalizationText for `key`.
    Text& Label(const std::string& key, const std::string& before = "before") {
        Node& node = world.CreateNode("Label");
        // Switched off before the components are added, so the label cannot be filled until the
        // test activates it.
        node.SetActive(false);
        Text& text = node.AddComponent<Text>(before, 20);
        node.AddComponent<LocalizationText>(key);
        return text;
    }

    FixedSystemLocale locale{"zh_CN"};
    World world;
    Localization* localization = nullptr;
};

// Two labels share one key but are activated on either side of a language switch. The early one
// reads 游戏 and keeps it; the late one reads Game, although both existed before the switch.
TEST_F(LocalizationTextTest, FillsItsLabelWhenItFirstBecomesActiveInTheLanguageLoadedThen) {
    Text& early = Label("Title");
    Text& late = Label("Title");
    world.Step();
    EXPECT_EQ(early.text, "before") << "filled while inactive";

    early.GetNode().SetActive(true);
    world.Step();
    EXPECT_EQ(early.text, "游戏");

    localization->SetLanguage("English");
    late.GetNode().SetActive(true);
    world.Step();
    EXPECT_EQ(late.text, "Game");
    EXPECT_EQ(early.text, "游戏") << "a label reads its text once";
}

// The text "before" must be replaced by empty text, not kept and not replaced by the key.
TEST_F(LocalizationTextTest, MissingKeyLeavesTheLabelEmpty) {
    Text& label = Label("NoSuchKey");
    label.GetNode().SetActive(true);
    world.Step();
    EXPECT_EQ(label.text, "");
}

TEST_F(LocalizationTextTest, FillsTheLabelItWasGivenRatherThanOneOnItsObject) {
    Node& holder = world.CreateNode("Holder");
    holder.SetActive(false);
    Text& own = holder.AddComponent<Text>("own", 20);
    Text& given = world.CreateNode("Given").AddComponent<Text>("given", 20);
    // The target has to be set while the holder is inactive, because the label is filled on
    // activation. The holder's own label then stays untouched.
    holder.AddComponent<LocalizationText>("Title").text = &given;
    holder.SetActive(true);
    world.Step();
    EXPECT_EQ(given.text, "游戏");
    EXPECT_EQ(own.text, "own");
}

}  // namespace
}  // namespace torvane
