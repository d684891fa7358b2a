// The UTF-8 / UTF-16 conversion the bridge uses instead of JNI's modified UTF-8.
#include "platform/android/Utf16.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

// One row serves both directions in the first test; the malformed rows are only read from UTF-8 to
// UTF-16.
struct Case {
    const char* name;
    std::string utf8;
    std::u16string utf16;
};

TEST(Utf16Test, ConvertsBothWays) {
    // The nul row gives its length on both sides, or the literals would end at the nul.
    const Case cases[] = {
        {"ascii", "share", u"share"},
        {"nul inside", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
        {"two-byte", "é", u"\u00e9"},
        {"cjk", "青少年模式已开启", u"青少年模式已开启"},
        {"emoji outside the BMP", "盾卡😀", u"盾卡\U0001F600"},
        {"highest code point", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16) << c.name;
        EXPECT_EQ(Utf16ToUtf8(c.utf16), c.utf8) << c.name;
    }
}

TEST(Utf16Test, MalformedInputBecomesReplacementCharacters) {
    // Each bad byte yields its own U+FFFD: the cut-off E9 9D gives two, the encoded surrogate ED
    // A0 BD three. These rows cannot be checked backwards, because the original bytes are lost.
    const Case cases[] = {
        {"lone continuation byte", "a\x80z", u"a\uFFFDz"},
        {"truncated sequence", "a\xE9\x9D", u"a\uFFFD\uFFFD"},
        {"overlong slash", "\xC0\xAF", u"\uFFFD\uFFFD"},
        {"encoded surrogate (modified UTF-8's emoji)", "\xED\xA0\xBD", u"\uFFFD\uFFFD\uFFFD"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
    };
    for (const Case& c : cases) EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16) << c.name;
    // EF BF BD is U+FFFD in UTF-8. The y after the high surrogate is no low surrogate, so it must
    // survive as itself and not be swallowed as half of a pair.
    EXPECT_EQ(Utf16ToUtf8(u"x\xD83Dy"), "x\xEF\xBF\xBDy") << "a lone high surrogate";
    EXPECT_EQ(Utf16ToUtf8(u"\xDE00"), "\xEF\xBF\xBD") << "a lone low surrogate";
}

}  // namespace
}  // namespace torvane
