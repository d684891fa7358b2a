// Grey rendering (pictures, plain boxes and labels turned to their luminance, not tinted) and
// camera snapshots at half size written as PNG files.
#include <SDL_image.h>

#include "RenderFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/TempFolder.h"
#include "platform/sdl/SdlSnapshots.h"
#include "services/Util.h"

namespace torvane::test {
namespace {

// Draws boxes, a picture and a label with the grey material and reads the pixels back, then takes
// half-size camera snapshots and writes them to disk. The grey tests place elements by their
// offset from the picture's centre, render, and compare single pixels or counts of inked and
// coloured ones before and after the material changes. The snapshot test goes through Util and
// SdlSnapshots instead of the fixture's canvas, sharing only the world.
class GreyRenderTest : public RenderFixture {
  protected:
    Node& Element(const char* name, Vec2 centre, Vec2 size) {
        Node& node = world.CreateNode(name);
        node.AddComponent<RectTransform>().Pin({0.5f, 0.5f}, size, centre);
        return node;
    }
    // Inked pixels over a grey background, and how many of them have a colour (channels that differ).
    static constexpr Rgb kGreyBackground{20, 20, 20};
    // Counts over the full height and the columns from x0 up to but not including x1. The scene's
    // background must have been set to kGreyBackground, or the empty area counts as ink.
    static std::pair<int, int> InkAndColoured(SDL_Surface* s, int x0 = 0, int x1 = kWidth) {
        int ink = 0, coloured = 0;
        for (int y = 0; y < s->h; ++y)
            for (int x = x0; x < x1; ++x) {
                Rgb p = PixelAt(s, x, y);
                if (p == kGreyBackground) continue;
                ++ink;
                // A difference of one is taken as rounding: (77, 76, 76) is grey, (80, 76, 76) is
                // coloured.
                coloured += std::abs(p.r - p.g) > 1 || std::abs(p.g - p.b) > 1;
            }
        return {ink, coloured};
    }
};

TEST_F(GreyRenderTest, PlainBoxTakesTheLuminanceOfItsColour) {
    auto& red = Element("Red", {-50, 0}, {40, 40}).AddComponent<Image>(ColorFromHex(0xFF0000));
    auto& blue = Element("Blue", {50, 0}, {40, 40}).AddComponent<Image>(ColorFromHex(0x0000FF));
    red.material = blue.material = Material::Grey();
    SurfacePtr frame = Frame();
    // Luminance weighs red by 0.299 and blue by 0.114: 255 * 0.299 is 76 and 255 * 0.114 is 29.
    EXPECT_EQ(PixelAt(frame.get(), 50, 50), (Rgb{76, 76, 76}));
    EXPECT_EQ(PixelAt(frame.get(), 150, 50), (Rgb{29, 29, 29}));

    red.material = nullptr;
    frame = Frame();
    EXPECT_EQ(PixelAt(frame.get(), 50, 50), (Rgb{255, 0, 0})) << "the default material again";
}

TEST_F(GreyRenderTest, PictureAndColouredLabelTurnGreyKeepingTheirShape) {
    auto& picture = Element("Card", {-50, 0}, {60, 80}).AddComponent<Image>("UI/Art/Card/CoinBg");
    auto& label = Element("Label", {50, 0}, {90, 40}).AddComponent<Text>("<color=#ff3000>Hi</color>", 30);
    scene->background = {20 / 255.0f, 20 / 255.0f, 20 / 255.0f, 1};
    SurfacePtr coloured = Frame();
    auto [ink, colouredInk] = InkAndColoured(coloured.get());
    // Without colour at the start, finding none after the switch to grey would prove nothing.
    ASSERT_GT(colouredInk, ink / 4) << "the art is coloured to begin with";

    picture.material = label.material = Material::Grey();
    SurfacePtr grey = Frame();
    auto [greyInk, stillColoured] = InkAndColoured(grey.get());
    EXPECT_EQ(stillColoured, 0);
    EXPECT_NEAR(greyInk, ink, ink / 50) << "the same shapes";
    // Columns from 100 on hold the label alone: the picture spans 20 to 80, the label's box 105 to
    // 195.
    int labelInk = InkAndColoured(coloured.get(), 100).first;
    ASSERT_GT(labelInk, 100);
    // Faint edge pixels may round to the background in one colour and not in the other.
    EXPECT_NEAR(InkAndColoured(grey.get(), 100).first, labelInk, labelInk / 10) << "the label's glyphs";
}

TEST_F(GreyRenderTest, SnapshotAtHalfTheCameraSizeWrittenAsPng) {
    Element("Box", {-50, 25}, {40, 20}).AddComponent<Image>(ColorFromHex(0x20C040));
    SdlSnapshots snapshots(TORVANE_SOURCE_DIR "/assets");

    std::optional<Texture> shot = Util::GetCamViewTex(snapshots, &world);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width, 100);
    EXPECT_EQ(shot->height, 50);
    auto rgbAt = [&](const Texture& t, int x, int y) {
        // Three bytes a pixel, rows packed with the top one first: (25, 12) at width 100 starts at
        // byte (1200 + 25) * 3 = 3675.
        const std::uint8_t* p = &t.rgb[(std::size_t(y) * std::size_t(t.width) + std::size_t(x)) * 3];
        return Rgb{p[0], p[1], p[2]};
    };
    // The box spans pixels 30..70 x 15..35 of the camera's 200 x 100, so 15..35 x 7.5..17.5 at half size.
    EXPECT_EQ(rgbAt(*shot, 25, 12), (Rgb{0x20, 0xC0, 0x40}));
    EXPECT_EQ(rgbAt(*shot, 37, 12), (Rgb{0, 0, 0}));
    EXPECT_EQ(rgbAt(*shot, 60, 30), (Rgb{0, 0, 0})) << "nothing else";
    EXPECT_FALSE(Util::GetCamViewTex(snapshots, nullptr));

    world.Camera().SetScreenSize(201, 99);
    std::optional<Texture> odd = Util::GetCamViewTex(snapshots, &world);
    ASSERT_TRUE(odd);
    EXPECT_EQ(odd->width, 100) << "halves are truncated";
    EXPECT_EQ(odd->height, 49);

    TempFolder folder;
    std::string path = (folder.Path() / "shot.png").string();
    Util::SaveTexToPng(snapshots, &*shot, path);
    Util::SaveTexToPng(snapshots, &*odd, path);  // replaces the whole file
    // A null picture must leave the file alone: the height of 49 read below is still the odd
    // shot's.
    Util::SaveTexToPng(snapshots, nullptr, path);
    Util::SaveTexToPng(snapshots, &*shot, "");
    SDL_Surface* read = IMG_Load(path.c_str());
    ASSERT_NE(read, nullptr) << IMG_GetError();
    EXPECT_EQ(read->w, 100);
    EXPECT_EQ(read->h, 49);
    // PixelAt reads 32-bit ARGB, while a loaded PNG may have another layout. The conversion makes
    // a second surface, so both are freed.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_ARGB8888, 0);
    EXPECT_EQ(PixelAt(argb, 25, 12), (Rgb{0x20, 0xC0, 0x40}));
    SDL_FreeSurface(argb);
    SDL_FreeSurface(read);
}

}  // namespace
}  // namespace torvane::test
