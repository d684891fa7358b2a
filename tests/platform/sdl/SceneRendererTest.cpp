/*
 * Builds small node trees, renders them on a software canvas and judges the result by the pixels
 * read back, by the raster cache's counters or by the captured log. Nodes are placed in world
 * units with y up while pixels are read with y down, so world (x, y) lands on pixel (100 + x, 50 -
 * y). Several tests change a node or component after one frame and render another to see the
 * effect. Rectangles from InkBounds carry the right and bottom edges in w and h, so a width is w -
 * x.
 */
#include "RenderFixture.h"

#include "engine/Renderers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/LogCapture.h"

#include <SDL_image.h>

namespace torvane::test {
namespace {

// GoogleTest constructs a new fixture for each test, so the world starts without these nodes and
// the raster count starts at zero.
class SceneRendererTest : public RenderFixture {
  protected:
    // An element under the world root: its rectangle is centred on `centre` (world units = pixels).
    Node& Element(const char* name, Vec2 centre, Vec2 size, Node* parent = nullptr) {
        // Creation order matters: a node made later under the same parent is a later sibling and
        // is painted on top.
        Node& node = world.CreateNode(name, parent);
        node.AddComponent<RectTransform>().Pin({0.5f, 0.5f}, size, centre);
        return node;
    }
    // Returns the image rather than its node, so a test can change the colour or reach the node
    // through GetNode.
    Image& Filled(const char* name, Vec2 centre, Vec2 size, std::uint32_t rgb, Node* parent = nullptr) {
        return Element(name, centre, size, parent).AddComponent<Image>(ColorFromHex(rgb));
    }
};

TEST_F(SceneRendererTest, ColouredImageCoversExactlyItsRectangle) {
    // World x -50..-10, y 0..20 is pixels x 50..90 and, y flipped, rows 30..50.
    Filled("Red", {-30, 10}, {40, 20}, 0xFF0000);
    SurfacePtr frame = Frame();
    // The pixel reads below dereference the surface, so a failed capture has to stop the test
    // here.
    ASSERT_TRUE(frame);
    EXPECT_EQ(PixelAt(frame.get(), 70, 40), (Rgb{255, 0, 0}));
    // The first and last pixels inside are red and their outer neighbours are not, which pins each
    // edge to the pixel. The ink count at the end then rules out stray pixels elsewhere.
    EXPECT_EQ(PixelAt(frame.get(), 50, 30), (Rgb{255, 0, 0}));
    EXPECT_EQ(PixelAt(frame.get(), 89, 49), (Rgb{255, 0, 0}));
    EXPECT_EQ(PixelAt(frame.get(), 49, 40), kBackground);
    EXPECT_EQ(PixelAt(frame.get(), 90, 40), kBackground);
    EXPECT_EQ(PixelAt(frame.get(), 70, 29), kBackground);
    EXPECT_EQ(PixelAt(frame.get(), 70, 50), kBackground);
    EXPECT_EQ(Ink(frame.get()), 40 * 20);
}

TEST_F(SceneRendererTest, LaterSiblingCoversEarlierOne) {
    Filled("Under", {0, 0}, {40, 40}, 0x00FF00);
    Image& over = Filled("Over", {10, 0}, {40, 40}, 0x0000FF);
    // Under spans pixels x 80 to 120 and Over 90 to 130, so 105 lies in both, 85 only in Under and
    // 125 only in Over.
    SurfacePtr frame = Frame();
    EXPECT_EQ(PixelAt(frame.get(), 105, 50), (Rgb{0, 0, 255}));  // in both
    EXPECT_EQ(PixelAt(frame.get(), 85, 50), (Rgb{0, 255, 0}));   // only under the first

    // Nothing moves here. Only the sibling order changes, and the next frame must follow it.
    over.GetNode().SetAsFirstSibling();
    frame = Frame();
    EXPECT_EQ(PixelAt(frame.get(), 105, 50), (Rgb{0, 255, 0}));
    EXPECT_EQ(PixelAt(frame.get(), 125, 50), (Rgb{0, 0, 255}));
}

TEST_F(SceneRendererTest, ChildDrawsOverItsParentAndBeforeParentsLaterSibling) {
    Node& parent = Filled("Parent", {0, 0}, {60, 60}, 0x00FF00).GetNode();
    Filled("Child", {0, 0}, {20, 20}, 0xFF0000, &parent);
    Filled("Later", {30, 0}, {20, 20}, 0x0000FF);
    SurfacePtr frame = Frame();
    // The child lies wholly inside its parent, so red here means it was painted after the parent.
    EXPECT_EQ(PixelAt(frame.get(), 100, 50), (Rgb{255, 0, 0}));
    EXPECT_EQ(PixelAt(frame.get(), 130, 50), (Rgb{0, 0, 255}));
}

TEST_F(SceneRendererTest, InactiveObjectAndItsSubtreeAreNotDrawn) {
    Node& hidden = Filled("Hidden", {-50, 0}, {20, 20}, 0xFF0000).GetNode();
    Filled("HiddenChild", {60, 0}, {20, 20}, 0xFF0000, &hidden);
    Filled("Shown", {50, 0}, {20, 20}, 0x00FF00);
    // Only the parent is switched off. The child keeps its own state and must vanish through its
    // ancestor.
    hidden.SetActive(false);
    SurfacePtr frame = Frame();
    EXPECT_EQ(Ink(frame.get(), 0, 0, 100, 100), 0);
    EXPECT_EQ(PixelAt(frame.get(), 150, 50), (Rgb{0, 255, 0}));
    // The hidden child lies outside the left half checked above, so it is this total, exactly the
    // 400 pixels of Shown, that would reveal it.
    EXPECT_EQ(Ink(frame.get()), 20 * 20);

    hidden.SetActive(true);
    frame = Frame();
    EXPECT_EQ(PixelAt(frame.get(), 50, 50), (Rgb{255, 0, 0}));
}

TEST_F(SceneRendererTest, DisabledImageIsNotDrawn) {
    // Unlike SetActive, this switches off the component alone and leaves the node active.
    Filled("Off", {0, 0}, {20, 20}, 0xFF0000).SetEnabled(false);
    SurfacePtr frame = Frame();
    EXPECT_EQ(Ink(frame.get()), 0);
}

TEST_F(SceneRendererTest, ImageWithoutPictureDrawsNothingButAFillDraws) {
    Filled("Red", {0, 0}, {40, 40}, 0xFF0000);
    Element("NoPicture", {0, 0}, {20, 20}).AddComponent<Image>();  // white by default
    SurfacePtr frame = Frame();
    // The ink total cannot tell white from red, so this pixel is what would show a white square
    // drawn for the missing picture.
    EXPECT_EQ(PixelAt(frame.get(), 100, 50), (Rgb{255, 0, 0}));
    EXPECT_EQ(Ink(frame.get()), 40 * 40);
}

TEST_F(SceneRendererTest, TransparentColourBlendsOverWhatIsBelow) {
    Filled("White", {0, 0}, {40, 40}, 0xFFFFFF);
    Image& veil = Filled("Veil", {0, 0}, {20, 20}, 0x000000);
    // Half of black over white gives 0.5 * 255, about 128. The tolerance of 2 covers rounding in
    // the blend.
    veil.color.a = 0.5f;
    SurfacePtr frame = Frame();
    Rgb mid = PixelAt(frame.get(), 100, 50);
    EXPECT_NEAR(mid.r, 128, 2);
    EXPECT_EQ(mid.r, mid.g);
}

TEST_F(SceneRendererTest, SvgSpriteDrawsInsideItsRectangleOnly) {
    auto& image = Element("Card", {0, 0}, {60, 70}).AddComponent<Image>("UI/Art/Card/CoinBg");
    (void)image;
    SurfacePtr frame = Frame();
    // Rectangle: pixels x 70..130, rows 15..85.
    EXPECT_EQ(Ink(frame.get()) - Ink(frame.get(), 70, 15, 130, 85), 0);
    // Three quarters of the area, 3150 of 4200 pixels, leaves room for transparent corners but not
    // for a picture drawn much too small.
    EXPECT_GT(Ink(frame.get(), 70, 15, 130, 85), 60 * 70 * 3 / 4);
    SDL_Rect bounds = InkBounds(frame.get());
    EXPECT_LE(bounds.x, 72);
    EXPECT_GE(bounds.w, 128);  // stretched over the whole width
}

TEST_F(SceneRendererTest, PreserveAspectFitsThePictureInsideKeepingItsShape) {
    // CoinBg is 180 x 200; in a 100 x 40 box it is 36 wide and 40 high, centred.
    auto& image = Element("Card", {0, 0}, {100, 40}).AddComponent<Image>("UI/Art/Card/CoinBg");
    // Without this the picture would be stretched to the box. The scale is the smaller of 100 /
    // 180 and 40 / 200, that is 0.2, which gives 36 x 40.
    image.preserveAspect = true;
    SurfacePtr frame = Frame();
    SDL_Rect b = InkBounds(frame.get());
    EXPECT_NEAR(b.w - b.x, 36, 2);
    EXPECT_NEAR((b.x + b.w) / 2.0, 100, 1.5);
    EXPECT_LE(b.h - b.y, 40);
}

TEST_F(SceneRendererTest, SpriteRendererUsesWorldPositionAndScale) {
    Node& parent = world.CreateNode("Parent");
    parent.SetLocalPosition({40, 0, 0});
    // The parent's scale applies to the child's offset as well as its size: 40 + 2 * 10 = 60 and 2
    // * 5 = 10, while 18 x 20 becomes 36 x 40.
    parent.SetLocalScale({2, 2, 1});
    Node& node = world.CreateNode("Sprite", &parent);
    node.SetLocalPosition({10, 5, 0});  // world (60, 10)
    node.AddComponent<SpriteRenderer>("UI/Art/Card/CoinBg", Vec2{18, 20});
    SurfacePtr frame = Frame();
    // 36 x 40 centred on pixel (160, 40): x 142..178, rows 20..60.
    SDL_Rect b = InkBounds(frame.get());
    EXPECT_GE(b.x, 142);
    EXPECT_LE(b.w, 178);
    EXPECT_GE(b.y, 20);
    EXPECT_LE(b.h, 60);
    // An unscaled sprite has only 360 pixels and could not reach this 1080, so the bound also
    // proves the doubling.
    EXPECT_GT(Ink(frame.get(), 142, 20, 178, 60), 36 * 40 * 3 / 4);
}

TEST_F(SceneRendererTest, SpriteColourTintsThePicture) {
    auto& sprite = world.CreateNode("Sprite").AddComponent<SpriteRenderer>("UI/Art/Card/CoinBg", Vec2{60, 70});
    sprite.color = ColorFromHex(0xFF0000);
    SurfacePtr frame = Frame();
    Rgb centre = PixelAt(frame.get(), 100, 50);
    // The card's fill is opaque there: red survives the tint, green and blue are multiplied away.
    EXPECT_GT(centre.r, 100);
    // An exact zero also needs an opaque texel, as a translucent one would let through some of the
    // background's green 20 and blue 30.
    EXPECT_EQ(centre.g, 0);
    EXPECT_EQ(centre.b, 0);
}

TEST_F(SceneRendererTest, SpriteIsRasterisedOnceForRepeatedFrames) {
    Node& node = Element("Card", {0, 0}, {60, 70});
    node.AddComponent<Image>("UI/Art/Card/CoinBg");
    Frame();
    Frame();
    Frame();
    // RasterCount counts rasters made, so a frame that finds its raster in the cache leaves it
    // unchanged.
    EXPECT_EQ(textures->RasterCount(), 1);
    // A small growth (a tween's pulse) stays in the same size bucket.
    node.SetLocalScale({1.05f, 1.05f, 1});
    Frame();
    EXPECT_EQ(textures->RasterCount(), 1);
    // 180 pixels wide instead of 60, far enough to need a raster of another size.
    node.SetLocalScale({3, 3, 1});
    Frame();
    EXPECT_EQ(textures->RasterCount(), 2);
}

TEST_F(SceneRendererTest, RastersOverTheBudgetAreFreedButNotThoseOnScreen) {
    textures->SetExactSizes(true);  // a raster for every size a tween passes
    constexpr std::size_t kBudget = 256 * 1024;
    // The largest raster here, 180 x 207 at four bytes a pixel, takes about 149,000 bytes, so the
    // budget cannot hold two of them.
    textures->SetBudget(kBudget);
    // This card keeps its size, so its raster is made in the first frame and becomes the oldest
    // one held. It must survive because it is drawn in each frame, however old it is.
    Node& still = Element("Still", {-50, 0}, {60, 70});
    still.AddComponent<Image>("UI/Art/Card/CoinBg");
    Node& growing = Element("Growing", {50, 0}, {40, 46});
    growing.AddComponent<Image>("UI/Art/Card/SpearBg");
    Frame();
    int first = textures->RasterCount();
    std::size_t most = 0, made = 0;
    // Each step widens the card by 0.4 pixels, so neighbouring frames can share a raster. Widths
    // from 20 to about 180 still give some 160 different ones.
    for (int i = 0; i < 400; ++i) {
        float scale = 0.5f + i * 0.01f;  // up to 180 x 207 pixels
        growing.SetLocalScale({scale, scale, 1});
        int before = textures->RasterCount();
        Frame();
        most = std::max(most, textures->Bytes());
        // Adds up what the cache would hold had it freed nothing. The sizes are cut to whole
        // pixels, so the sum errs on the low side.
        if (textures->RasterCount() > before) made += std::size_t(40 * scale) * std::size_t(46 * scale) * 4;
    }
    EXPECT_GT(textures->RasterCount(), first + 150) << "a raster for each width";
    // Held beyond the budget: at most the sizes of the last kKeepFrames frames.
    std::size_t allowed = kBudget + (TextureCache::kKeepFrames + 2) * 181 * 208 * 4;
    // 181 x 208 bounds the largest size the growing card reaches, so the limit holds whichever
    // recent frames are still kept.
    EXPECT_LT(most, allowed);
    EXPECT_LT(allowed, made / 2) << "the test would not see rasters kept for ever";
    // Nothing changes before this last frame, so a higher count afterwards would mean that a
    // visible picture had been freed and made again.
    int before = textures->RasterCount();
    SurfacePtr frame = Frame();
    EXPECT_EQ(textures->RasterCount(), before) << "the pictures on screen were kept";
    // The growing card now reaches left to about pixel 60 and can fill at most 20 x 60 = 1200
    // pixels of this area, so more than 3000 needs the still card.
    EXPECT_GT(Ink(frame.get(), 20, 20, 80, 80), 50 * 60) << "the still card is drawn";
}

TEST_F(SceneRendererTest, RoomIsMadeBeforeANewRasterNotAfterIt) {
    textures->SetExactSizes(true);
    // With exact sizes, ten widths give ten rasters. They are asked of the cache directly, with no
    // frame rendered.
    for (int width = 100; width < 110; ++width) ASSERT_TRUE(textures->Get("UI/Art/Card/CoinBg", float(width)));
    const std::size_t full = textures->Bytes();
    // The budget is exactly what is held, so another raster fits only if something is freed.
    textures->SetBudget(full);
    // One pass more than kKeepFrames, so that the ten rasters are no longer protected as recently
    // used when the new one needs room.
    for (std::uint64_t i = 0; i <= TextureCache::kKeepFrames; ++i) textures->EndFrame();
    ASSERT_EQ(textures->Bytes(), full) << "within its budget the cache frees nothing";
    // No EndFrame follows, so the size read next shows what this call did by itself.
    ASSERT_TRUE(textures->Get("UI/Art/Card/SpearBg", 120));
    // A new raster on top of a full budget would be a peak of its own until the frame ended.
    EXPECT_LE(textures->Bytes(), full);
    EXPECT_GT(textures->Bytes(), 0u);
}

TEST_F(SceneRendererTest, PictureNotDrawnIsNotLoaded) {
    Node& node = Element("Card", {0, 0}, {60, 70});
    node.AddComponent<Image>("UI/Art/Card/CoinBg");
    // Switched off before the first frame. The count stays at zero because naming a picture in an
    // Image does not rasterise it; drawing does.
    node.SetActive(false);
    Frame();
    EXPECT_EQ(textures->RasterCount(), 0);
}

TEST_F(SceneRendererTest, MissingPictureDrawsNothingAndIsReportedOnce) {
    // Must exist before the first frame, since the error is logged when the picture is first
    // wanted.
    LogCapture log;
    Element("Missing", {0, 0}, {60, 70}).AddComponent<Image>("UI/Art/NoSuchPicture");
    SurfacePtr frame = Frame();
    // The second frame asks for the same missing picture again and must not add a second error.
    Frame();
    EXPECT_EQ(Ink(frame.get()), 0);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("UI/Art/NoSuchPicture"), std::string::npos);
}

TEST_F(SceneRendererTest, ChineseAndEnglishTextsDrawInsideTheirRectangles) {
    auto& zh = Element("Zh", {-50, 0}, {90, 40}).AddComponent<Text>("你好世界", 18);
    zh.alignment = TextAnchor::MiddleCenter;
    auto& en = Element("En", {50, 0}, {90, 40}).AddComponent<Text>("Hello", 18);
    en.alignment = TextAnchor::MiddleCenter;
    SurfacePtr frame = Frame();
    // These two areas are the labels' own rectangles, so a glyph pixel outside both would make the
    // total below larger than their sum.
    int zhInk = Ink(frame.get(), 5, 30, 95, 70), enInk = Ink(frame.get(), 105, 30, 195, 70);
    EXPECT_GT(zhInk, 40);
    EXPECT_GT(enInk, 20);
    EXPECT_EQ(Ink(frame.get()), zhInk + enInk);
}

TEST_F(SceneRendererTest, TextAlignmentPlacesTheTextInItsRectangle) {
    auto& text = Element("Label", {0, 0}, {180, 80}).AddComponent<Text>("Hi", 16);
    text.alignment = TextAnchor::UpperLeft;
    // The temporary surface lives until the end of this statement, and InkBounds returns plain
    // numbers, so nothing refers to it afterwards.
    SDL_Rect left = InkBounds(Frame().get());
    text.alignment = TextAnchor::LowerRight;
    SDL_Rect right = InkBounds(Frame().get());
    // Rectangle: x 10..190, rows 10..90.
    EXPECT_LT(left.x, 14);
    EXPECT_LT(left.y, 20);
    EXPECT_GT(right.w, 186);
    EXPECT_GT(right.h, 84);
}

TEST_F(SceneRendererTest, CentredDigitsSitInTheMiddleOfTheirRectangle) {
    // A level badge: the digit must look centred in its circle, within a sixth of the font size.
    auto& text = Element("Level", {0, 0}, {60, 44}).AddComponent<Text>("18", 30);
    text.alignment = TextAnchor::MiddleCenter;
    SDL_Rect b = InkBounds(Frame().get());
    // The middle of the ink is measured, not that of the line's layout box, because the ink is
    // what the player sees. 5 is 30 / 6.
    EXPECT_NEAR((b.x + b.w) / 2.0, 100, 5);
    EXPECT_NEAR((b.y + b.h) / 2.0, 50, 5);
}

TEST_F(SceneRendererTest, LongTextWrapsToTheRectangleWidth) {
    auto& text = Element("Label", {0, 0}, {80, 90}).AddComponent<Text>("one two three four five six", 14);
    SDL_Rect b = InkBounds(Frame().get());
    // Rectangle: x 60..140.
    EXPECT_GE(b.x, 60);
    EXPECT_LE(b.w, 141);
    EXPECT_GT(b.h - b.y, 30);  // several lines
    // Twenty characters about 14 pixels wide need some 280 pixels, so a width of 80 takes at least
    // four lines.
    text.text = "一二三四五六七八九十一二三四五六七八九十";  // no spaces: breaks between characters
    b = InkBounds(Frame().get());
    EXPECT_GE(b.x, 60);
    EXPECT_LE(b.w, 141);
    EXPECT_GT(b.h - b.y, 30);
}

TEST_F(SceneRendererTest, TagsAreNotDrawnAsLetters) {
    auto& text = Element("Label", {0, 0}, {180, 60}).AddComponent<Text>("A", 30);
    text.alignment = TextAnchor::MiddleLeft;
    // The untagged letter is the measure: each marked version must ink nearly the same box,
    // including the one with an unknown tag.
    SDL_Rect plain = InkBounds(Frame().get());
    for (const char* marked : {"<b>A</b>", "<i>A</i>", "<unknown>A</unknown>", "<color=#ffffff>A</color>",
                               "<size=30>A</size>"}) {
        text.text = marked;
        SDL_Rect b = InkBounds(Frame().get());
        // Bold strokes and an italic slant may widen the letter slightly, but a tag drawn as
        // letters would exceed 3 pixels by far.
        EXPECT_NEAR(b.w - b.x, plain.w - plain.x, 3) << marked;
        EXPECT_NEAR(b.h - b.y, plain.h - plain.y, 2) << marked;
    }
    // The counter-check: with rich text off all eight characters are drawn, so the same string
    // becomes more than three times as wide.
    text.richText = false;
    text.text = "<b>A</b>";
    SDL_Rect literal = InkBounds(Frame().get());
    EXPECT_GT(literal.w - literal.x, 3 * (plain.w - plain.x));
}

TEST_F(SceneRendererTest, ColourTagColoursItsRunOnly) {
    auto& text = Element("Label", {0, 0}, {180, 60}).AddComponent<Text>("<color=#ff0000>III</color>III", 30);
    // The label's own colour applies outside the tag, so the second three letters must come out
    // green.
    text.color = ColorFromHex(0x00FF00);
    SurfacePtr frame = Frame();
    int red = 0, green = 0;
    for (int y = 0; y < frame->h; ++y)
        for (int x = 0; x < frame->w; ++x) {
            Rgb c = PixelAt(frame.get(), x, y);
            // Soft glyph edges count for neither colour: a red pixel half covered has r near 132,
            // below the limit of 200.
            red += c.r > 200 && c.g < 60;
            green += c.g > 200 && c.r < 60;
        }
    EXPECT_GT(red, 20);
    EXPECT_GT(green, 20);
}

TEST_F(SceneRendererTest, BoldIsWiderThanRegular) {
    auto& text = Element("Label", {0, 0}, {180, 60}).AddComponent<Text>("WWW", 24);
    SDL_Rect regular = InkBounds(Frame().get());
    int regularInk = Ink(Frame().get());
    text.text = "<b>WWW</b>";
    SurfacePtr frame = Frame();
    // Thicker strokes must add ink; the right edge alone could stay where it was.
    EXPECT_GT(Ink(frame.get()), regularInk);
    EXPECT_GE(InkBounds(frame.get()).w, regular.w);
}

TEST_F(SceneRendererTest, WorldTextIsCentredOnItsObject) {
    Node& node = world.CreateNode("Label");
    node.SetLocalPosition({50, 0, 0});
    // This label has no RectTransform, so its node's position is the centre: world x 50 is pixel
    // 150.
    auto& label = node.AddComponent<TextRenderer>(20.0f);
    label.text = "88";
    SDL_Rect b = InkBounds(Frame().get());
    EXPECT_NEAR((b.x + b.w) / 2.0, 150, 2);
    EXPECT_NEAR((b.y + b.h) / 2.0, 50, 4);
}

TEST_F(SceneRendererTest, ScreenshotRoundTripsThroughPng) {
    Filled("Red", {-30, 10}, {40, 20}, 0xFF0000);
    scene->Render(world);
    std::string path = ::testing::TempDir() + "torvane_screenshot_roundtrip.png";
    ASSERT_TRUE(Screenshot::SavePng(renderer, path));
    SurfacePtr loaded(IMG_Load(path.c_str()));
    ASSERT_TRUE(loaded) << IMG_GetError();
    // PixelAt reads 32-bit ARGB8888 values, while the loader picks a format to suit the file, so
    // the picture is converted before any pixel is read.
    SurfacePtr argb(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    ASSERT_EQ(argb->w, kWidth);
    ASSERT_EQ(argb->h, kHeight);
    // Swapped channels would turn this pixel blue. The background below, with three different
    // channel values, would show other mix-ups too.
    EXPECT_EQ(PixelAt(argb.get(), 70, 40), (Rgb{255, 0, 0}));
    EXPECT_EQ(PixelAt(argb.get(), 150, 80), kBackground);
    // Reached only when no assertion above stopped the test; otherwise the file stays in the
    // temporary folder.
    std::remove(path.c_str());
}

}  // namespace
}  // namespace torvane::test
