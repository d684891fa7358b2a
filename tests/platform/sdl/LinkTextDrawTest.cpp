// A link label drawn by the text painter: every character of a link is drawn in the link's colour
// inside the box the glyph layout gives for it, on both lines of a wrapped link, and the label's
// other characters are drawn in its own colour inside theirs. So a tap found in a glyph box is a tap
// on the letter the player sees there.
#include "RenderFixture.h"

#include "engine/ui/GlyphLayout.h"
#include "engine/ui/LinkText.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace torvane::test {
namespace {

class LinkTextDrawTest : public RenderFixture {};

// Links are registered by a derived label, whenever the label lays its text out.
class PhraseLink : public LinkText {
  public:
    using LinkText::LinkText;
    std::string phrase;
    void AddListeners() override {
        if (std::size_t at = text.find(phrase); at != std::string::npos)
            AddClickRange(at, phrase.size(), ColorFromHex(0xFF0000), [](const std::string&) {});
    }
};

struct Tally {
    int red = 0, green = 0;
};

// Link-coloured and label-coloured pixels inside a glyph box given in label units from the top left
// of a label whose box starts at `origin` (SDL pixels, one unit a pixel here).
Tally CountIn(SDL_Surface* s, const GlyphBox& g, SDL_Point origin) {
    Tally t;
    int x0 = origin.x + static_cast<int>(std::floor(g.box.x)),
        x1 = origin.x + static_cast<int>(std::ceil(g.box.Max().x));
    int y0 = origin.y + static_cast<int>(std::floor(g.box.y)),
        y1 = origin.y + static_cast<int>(std::ceil(g.box.Max().y));
    for (int y = std::max(0, y0); y < std::min(s->h, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(s->w, x1); ++x) {
            Rgb c = PixelAt(s, x, y);
            t.red += c.r > 150 && c.g < 80;
            t.green += c.g > 150 && c.r < 80;
        }
    return t;
}

TEST_F(LinkTextDrawTest, EveryCharacterIsDrawnInItsGlyphBoxInTheColourOfItsRange) {
    // 180 x 90 pixels centred on the picture: its top left corner is (10, 5).
    Node& node = world.CreateNode("Link");
    node.AddComponent<RectTransform>().Pin({0.5f, 0.5f}, {180, 90});
    auto& label = node.AddComponent<PhraseLink>("阅读本协议与《隐私政策》全文 ok", 20);
    label.phrase = "《隐私政策》";
    label.color = ColorFromHex(0x00FF00);
    label.glyphLayout = canvas.texts.get();
    const std::string& text = label.text;
    const std::size_t start = text.find(label.phrase), length = label.phrase.size();
    // Characters of 20 pixels across a 180-pixel box: the link starts on the first line and ends
    // on the second.

    SurfacePtr frame = Frame();
    GlyphQuery query{text, 20, 1, {180, 90}, TextAnchor::UpperLeft};
    std::vector<GlyphBox> glyphs = canvas.texts->Glyphs(query);
    ASSERT_FALSE(glyphs.empty());

    float firstLine = glyphs.front().box.y;
    bool wrapped = false;
    int characters = 0;
    for (const GlyphBox& g : glyphs) {
        std::string ch = text.substr(g.offset, g.length);
        if (ch == " ") continue;
        ++characters;
        bool link = g.offset >= start && g.offset < start + length;
        wrapped = wrapped || (link && g.box.y > firstLine);
        Tally t = CountIn(frame.get(), g, {10, 5});
        if (link) {
            EXPECT_GT(t.red, 4) << ch << " at " << g.offset << " is not drawn in the link's box";
            EXPECT_EQ(t.green, 0) << ch << " at " << g.offset;
        } else {
            EXPECT_GT(t.green, 4) << ch << " at " << g.offset << " is not drawn in its box";
            EXPECT_EQ(t.red, 0) << ch << " at " << g.offset;
        }
    }
    EXPECT_EQ(characters, 16);  // every character but the space has a box
    EXPECT_TRUE(wrapped) << "the link should wrap onto the second line";
    // Nothing is drawn outside the boxes.
    int inside = 0;
    for (const GlyphBox& g : glyphs) {
        Tally t = CountIn(frame.get(), g, {10, 5});
        inside += t.red + t.green;
    }
    int all = 0;
    for (int y = 0; y < frame->h; ++y)
        for (int x = 0; x < frame->w; ++x) {
            Rgb c = PixelAt(frame.get(), x, y);
            all += (c.r > 150 && c.g < 80) || (c.g > 150 && c.r < 80);
        }
    EXPECT_EQ(inside, all);
}

}  // namespace
}  // namespace torvane::test
