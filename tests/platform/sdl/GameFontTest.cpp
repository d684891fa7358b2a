// The game's own font: every character a string table can put on screen has a glyph in it (asked of
// the font's character map through SDL_ttf), and it is found before the system's collection.
#include "platform/TempFolder.h"
#include "platform/sdl/FontLocator.h"
#include "services/StringTable.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace torvane {
namespace {

// Expects well-formed UTF-8. The lead byte gives the length and its own payload bits, and each
// further byte adds six: for 经 (E7 BB 8F), E7 means three bytes and leaves 7, then 1FB, then
// U+7ECF. The bound in the inner loop keeps a text cut off mid-character from being read past its
// end.
std::vector<char32_t> Codepoints(const std::string& utf8) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < utf8.size();) {
        auto lead = static_cast<unsigned char>(utf8[i]);
        std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : 4;
        char32_t cp = length == 1 ? lead : lead & (0xFF >> (length + 1));
        for (std::size_t k = 1; k < length && i + k < utf8.size(); ++k) cp = (cp << 6) | (utf8[i + k] & 0x3F);
        out.push_back(cp);
        i += length;
    }
    return out;
}

// "key: U+XXXX" for each character of the table's texts the font has no glyph for.
std::vector<std::string> Missing(TTF_Font* font, const StringTable& table) {
    // Characters below U+0020, such as line breaks, are skipped because they need no glyph. A
    // character missing in several places is listed each time, so the report names every key
    // affected.
    std::vector<std::string> missing;
    for (const auto& [key, text] : table.Entries())
        for (char32_t cp : Codepoints(text))
            if (cp >= 0x20 && !TTF_GlyphIsProvided32(font, cp))
                missing.push_back(fmt::format("{}: U+{:04X}", key, static_cast<unsigned>(cp)));
    return missing;
}

// An unopenable file gives an empty string and no error; the test's check on the number of entries
// guards against a table with nothing in it.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The macro must be a string literal, since it is joined to the folder name at compile time. The
// font is read from the build's output, so the build has to generate it before these tests can
// pass.
const std::filesystem::path kGenerated = TORVANE_BINARY_DIR "/generated-assets";

class GameFont : public ::testing::Test {
  protected:
    // SDL_ttf is started and stopped around each test, so a font must be closed before its test
    // ends, ahead of TTF_Quit.
    void SetUp() override { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
    void TearDown() override { TTF_Quit(); }
    static TTF_Font* Open(const FontFace& face) {
        return TTF_OpenFontIndex(face.file.c_str(), 16, face.index);
    }
};

TEST_F(GameFont, HasAGlyphForEveryCharacterOfEveryStringTableAndForLatin) {
    // Regular and bold are separate faces, and a glyph in one says nothing about the other.
    for (bool bold : {false, true}) {
        FontFace face = FontLocator::Own(kGenerated, bold);
        ASSERT_FALSE(face.file.empty()) << "the build made no font";
        TTF_Font* font = Open(face);
        ASSERT_NE(font, nullptr) << TTF_GetError();
        int tables = 0;
        for (const auto& entry : std::filesystem::directory_iterator(
                 std::filesystem::path(TORVANE_SOURCE_DIR) / "assets/Strings")) {
            if (entry.path().extension() != ".txt") continue;
            ++tables;
            std::filesystem::path file = entry.path();
            std::string name = file.stem().string();
            StringTable table = StringTable::Parse(ReadFile(file), name);
            // A table that parsed to almost nothing would lack no glyphs and pass, so its size is
            // checked first.
            ASSERT_GT(table.Entries().size(), 10u) << file;
            std::vector<std::string> missing = Missing(font, table);
            EXPECT_TRUE(missing.empty())
                << face.file << " lacks, in " << name << ": " << ::testing::PrintToString(missing);
        }
        // Guards against a loop that found no tables and so checked nothing. Adding a string table
        // means raising this number.
        EXPECT_EQ(tables, 3);
        for (char32_t cp = 0x20; cp <= 0xFF; ++cp) {
            if (cp >= 0x7F && cp < 0xA0) continue;  // control characters
            EXPECT_TRUE(TTF_GlyphIsProvided32(font, cp))
                << face.file << " lacks U+" << std::hex << unsigned(cp);
        }
        TTF_CloseFont(font);
    }
}

TEST_F(GameFont, ACharacterItLacksIsFound) {
    // Shows that Missing can report something, without which the empty lists expected above would
    // prove little. The known characters around the rare ones, such as the a and b beside the
    // snowman, must not be listed.
    TTF_Font* font = Open(FontLocator::Own(kGenerated, false));
    ASSERT_NE(font, nullptr) << TTF_GetError();
    // 龘 and the snowman are in no string table, so the cut font has no glyph for them.
    StringTable table = StringTable::Parse("Known = 经验卡 Coin\nRare = 龘\nSnow = a☃b\n");
    EXPECT_EQ(Missing(font, table), (std::vector<std::string>{"Rare: U+9F98", "Snow: U+2603"}));
    TTF_CloseFont(font);
}

// No SDL_ttf is needed here, as only paths and indices are compared and no font is opened.
TEST(FontLocator, TakesTheGeneratedAssetsFontAndTheSystemCollectionWhereItLacksOne) {
    FontFace built = FontLocator::Own(kGenerated, false);
    ASSERT_FALSE(built.file.empty()) << "the build made no font";
    EXPECT_EQ(FontLocator::Regular(kGenerated).file, built.file);
    EXPECT_EQ(FontLocator::Regular(kGenerated).index, 0);

    test::TempFolder assets;  // holds the regular style only
    std::filesystem::create_directories(assets.Path() / "Fonts");
    std::filesystem::path copy = assets.Path() / "Fonts" / std::filesystem::path(built.file).filename();
    std::filesystem::copy_file(built.file, copy);
    EXPECT_EQ(FontLocator::Regular(assets.Path()).file, copy.string());
    // The fallback works per style: this folder has a regular font, yet bold comes from the system
    // and not from the regular file.
    EXPECT_EQ(FontLocator::Bold(assets.Path()).file, FontLocator::System(true).file);
    EXPECT_EQ(FontLocator::Regular({}).file, FontLocator::System(false).file);
}

}  // namespace
}  // namespace torvane
