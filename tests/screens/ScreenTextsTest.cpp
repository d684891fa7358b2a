// What a player reads, in each language: every label on every screen met from the title menu to the
// end of a run (tips and the game-over message included) is a text of the chosen language's table,
// and every label the tables fill shows its own entry, never an empty one.
#include "SceneFixture.h"

#include "screens/PlaceholderPanelUI.h"
#include "services/LocalizationText.h"
#include "services/StringTable.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <regex>

namespace torvane::test {
namespace {

// An entry as a pattern: each "{n}" stands for a number, everything else for itself.
std::regex EntryPattern(const std::string& entry) {
    static const std::regex placeholder(R"(\\\{[0-9]+\\\})");
    static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
    std::string escaped = std::regex_replace(entry, special, R"(\$&)");
    return std::regex(std::regex_replace(escaped, placeholder, "[0-9]+"));
}

bool IsNumber(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

class ScreenTexts : public SceneFixture, public ::testing::WithParamInterface<const char*> {
  protected:
    void SetUp() override {
        language = GetParam();
        std::ifstream in(std::string(TORVANE_SOURCE_DIR) + "/assets/Strings/" + language + ".txt",
                         std::ios::binary);
        table = StringTable::Parse(
            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
        ASSERT_FALSE(table.Entries().empty()) << language;
        for (const auto& [key, text] : table.Entries()) patterns.push_back(EntryPattern(text));
    }

    bool FromTable(const std::string& text) const {
        for (const auto& pattern : patterns)
            if (std::regex_match(text, pattern)) return true;
        return false;
    }

    // Checks every label now on screen; returns how many were looked at.
    int ExpectEveryLabelInTheLanguage(const char* where) {
        SCOPED_TRACE(where);
        int seen = 0;
        Visit(world.Root(), seen);
        return seen;
    }

    void Visit(Node& node, int& seen) {
        if (!node.ActiveInHierarchy() || node.IsDestroying()) return;
        if (auto* label = node.GetComponent<Text>()) {
            ++seen;
            const std::string& text = label->text;
            if (auto* localized = node.GetComponent<LocalizationText>()) {
                const std::string* entry = table.Find(localized->key);
                EXPECT_NE(entry, nullptr) << node.Name() << ": no entry " << localized->key;
                if (entry) {
                    EXPECT_FALSE(entry->empty()) << node.Name() << ": " << localized->key;
                    EXPECT_EQ(text, *entry) << node.Name() << ": " << localized->key;
                }
            } else if (!text.empty() && !IsNumber(text) && text != kVersion) {
                EXPECT_TRUE(FromTable(text))
                    << node.Name() << " reads \"" << text << "\", not a " << language << " text";
            }
        }
        for (const auto& child : node.Children()) Visit(*child, seen);
    }

    void TapBack(BasePanelUI* panel) {
        auto* placeholder = dynamic_cast<PlaceholderPanelUI*>(panel);
        ASSERT_NE(placeholder, nullptr);
        Tap(*placeholder->backBtn);
    }

    StringTable table;
    std::vector<std::regex> patterns;
};

TEST_P(ScreenTexts, EveryScreenFromTheTitleMenuToTheEndOfARunReadsInTheChosenLanguage) {
    prefs.SetInt("showGuide", 1);
    Build();
    StepSeconds(0.2);  // the version label is filled 0.1 s after the title menu shows
    EXPECT_GE(ExpectEveryLabelInTheLanguage("start screen"), 10);

    StartUI& start = *scene.startUI;
    const std::pair<Button*, BasePanelUI*> opened[] = {{start.recordBtn, Game().recordUI},
                                                       {start.cardCollectBtn, Game().cardCollectUI},
                                                       {start.achievementBtn, Game().achievementUI},
                                                       {start.aboutBtn, Game().aboutUI}};
    for (auto [button, panel] : opened) {
        Tap(*button);
        ASSERT_TRUE(panel->IsShow());
        ExpectEveryLabelInTheLanguage(panel->GetNode().Name().c_str());
        TapBack(panel);
    }

    Tap(*start.playBtn);
    StepSeconds(kDealSeconds + 0.1);
    ExpectEveryLabelInTheLanguage("play screen");

    // A first Shield destroyed is a lifetime record: its tip flies, and one for a Shield coming up.
    SetCard(1, 1, CardType::Spear, 1);
    SetCard(1, 2, CardType::Shield, 1);
    SetCard(5, 4, CardType::Coin, 1);
    SetCard(5, 5, CardType::Coin, 1);
    Drag(1, 1, MoveDirection::Right);
    StepSeconds(0.3);
    scene.playUI->UpdateShieldCardLevel(5);
    EXPECT_EQ(Tips().size(), 2u);
    ExpectEveryLabelInTheLanguage("play screen with tips");

    Tap(*scene.playUI->menuButton);
    ASSERT_TRUE(scene.pauseUI->IsShow());
    ExpectEveryLabelInTheLanguage("pause screen");
    Tap(*scene.pauseUI->continueBtn);
    StepSeconds(2.5);  // the tips are gone

    // Coins of levels 1 and 2 in a checkerboard: no move, and no Shield for the continue to turn.
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= 5; ++c) SetCard(r, c, CardType::Coin, (r + c) % 2 + 1);
    ASSERT_FALSE(FindLegalMove());
    GetBoard().ChangeBoardState(BoardState::End);
    GetBoard().ShowGameOverUI();
    Step();
    ASSERT_TRUE(scene.gameOverUI->IsShow());
    ExpectEveryLabelInTheLanguage("game-over screen");

    // The continue finds the board still stuck: the end-of-run tip, then the screen again.
    Tap(*scene.gameOverUI->adsButton);
    StepSeconds(0.1);
    ASSERT_EQ(Tips().size(), 1u) << "no end-of-run tip";
    ExpectEveryLabelInTheLanguage("end-of-run tip");
    StepSeconds(1.0);
    ASSERT_TRUE(scene.gameOverUI->IsShow());
    ExpectEveryLabelInTheLanguage("game-over screen after a continue");
}

// Test names cannot hold a hyphen: "Chinese-S" runs as Chinese_S.
INSTANTIATE_TEST_SUITE_P(Languages, ScreenTexts, ::testing::Values("Chinese-S", "Chinese-T", "English"),
                         [](const auto& info) {
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

}  // namespace
}  // namespace torvane::test
