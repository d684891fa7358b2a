/*
 * Checks that RichText::Parse splits markup into runs that each carry their own style, and that
 * FontLocator turns a font answer into a file and a face index. The parser tests compare either
 * the joined letters or the single runs, asserting the run count before they index. The last test
 * asks the machine itself, so its result depends on the fonts installed there.
 */
#include "platform/sdl/FontLocator.h"
#include "platform/sdl/RichText.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

std::string Letters(const std::vector<TextRun>& runs) {
    std::string s;
    for (const auto& r : runs) s += r.text;
    return s;
}

TEST(RichText, TagsLeaveOnlyTheirText) {
    struct Case {
        const char* markup;
        const char* shown;
    } cases[] = {
        {"<b>A</b>", "A"},
        {"x<color=#ff0000>red</color>y", "xredy"},
        {"<size=40>big</size>", "big"},
        {"<i>it</i><unknown=3>u</unknown>", "itu"},
        {"a < b and c > d", "a < b and c > d"},
        {"<3 and <", "<3 and <"},
        {"剩余<color=#FFD700>2</color>次", "剩余2次"},
    };
    for (const Case& c : cases) EXPECT_EQ(Letters(RichText::Parse(c.markup, true)), c.shown) << c.markup;
}

TEST(RichText, WithoutRichTextTagsAreText) {
    auto runs = RichText::Parse("<b>A</b>", false);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, "<b>A</b>");
    EXPECT_FALSE(runs[0].bold);
}

TEST(RichText, StylesNestAndCloseBackToWhatWasBefore) {
    auto runs = RichText::Parse("a<b>b<color=#102030>c</color>d</b>e", true);
    // One run for each change of style: a, b, c, d and e. Run c keeps the bold it was opened
    // inside, and d has lost only the colour.
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_FALSE(runs[0].bold);
    EXPECT_TRUE(runs[1].bold);
    EXPECT_FALSE(runs[1].hasColor);
    EXPECT_TRUE(runs[2].bold);
    EXPECT_TRUE(runs[2].hasColor);
    EXPECT_EQ(runs[2].r, 0x10);
    EXPECT_EQ(runs[2].g, 0x20);
    EXPECT_EQ(runs[2].b, 0x30);
    EXPECT_TRUE(runs[3].bold);
    EXPECT_FALSE(runs[3].hasColor);
    EXPECT_FALSE(runs[4].bold);
}

TEST(RichText, ColourWithAlphaAndSize) {
    auto runs = RichText::Parse("<color=#11223380><size=12.5>x</size></color>", true);
    // No text stands between the two opening tags, and no empty run is made for that gap.
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].a, 0x80);
    EXPECT_FLOAT_EQ(runs[0].size, 12.5f);
}

TEST(RichText, BadColourValueLeavesTheColourAsItWas) {
    auto runs = RichText::Parse("<color=#zz0000>x</color>", true);
    ASSERT_EQ(runs.size(), 1u);
    // The tag is dropped from the text even though its value is not hexadecimal.
    EXPECT_EQ(runs[0].text, "x");
    EXPECT_FALSE(runs[0].hasColor);
}

TEST(FontLocator, ParsesFontconfigAnswer) {
    FontFace face = FontLocator::ParseMatch("/usr/share/fonts/a b/NotoSansCJK-Regular.ttc:2");
    EXPECT_EQ(face.file, "/usr/share/fonts/a b/NotoSansCJK-Regular.ttc");
    EXPECT_EQ(face.index, 2);
    EXPECT_TRUE(FontLocator::ParseMatch("").file.empty());
    // An index that is not a number rejects the whole answer, path included.
    EXPECT_TRUE(FontLocator::ParseMatch("/x.ttc:two").file.empty());
}

TEST(FontLocator, FindsTheSystemCjkCollectionOnThisMachine) {
    FontFace face = FontLocator::System(false);
    EXPECT_NE(face.file.find("CJK"), std::string::npos) << face.file;
}

}  // namespace
}  // namespace torvane
