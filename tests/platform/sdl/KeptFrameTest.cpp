// A frame repainted only where it changed must look exactly like the same frame painted whole. Each
// step changes the scene the way the game does; the kept frame (in a texture, or on the output
// itself) is compared pixel for pixel with a second renderer that paints everything every time.
#include "RenderFixture.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <functional>
#include <string>

namespace torvane::test {
namespace {

using Keeping = SceneRenderer::FrameKeeping;

// Walks the size of the first surface, so the second has to be at least as large. Zero means the
// same picture, with no tolerance.
int DifferentPixels(SDL_Surface* a, SDL_Surface* b) {
    int n = 0;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x) n += !(PixelAt(a, x, y) == PixelAt(b, x, y));
    return n;
}

// The parameter is where the kept frame lives, so each test body runs once for a texture and once
// for the output itself.
class KeptFrameTest : public RenderFixture, public ::testing::WithParamInterface<Keeping> {
  protected:
    // The centre is an offset from the middle of the parent, so an element given a parent, as the
    // face on its card, moves along with it. Later elements are drawn over earlier ones until
    // their order is changed.
    Node& Element(const char* name, Vec2 centre, Vec2 size, Node* parent = nullptr) {
        Node& node = world.CreateNode(name, parent);
        node.AddComponent<RectTransform>().Pin({0.5f, 0.5f}, size, centre);
        return node;
    }
};

TEST_P(KeptFrameTest, LooksExactlyLikeTheFramePaintedWhole) {
    textures->SetExactSizes(true);  // as the software window does
    scene->SetFrameKeeping(GetParam());
    // The reference draws the same world through a renderer of its own, so neither can disturb the
    // other's pixels. Sizes and background have to match, or frames would differ for reasons that
    // have nothing to do with repainting.
    SoftwareCanvas whole(kWidth, kHeight);
    whole.textures->SetExactSizes(true);
    whole.scene->background = scene->background;
    whole.scene->SetFrameKeeping(Keeping::None);

    Node& tray = Element("Tray", {0, 0}, {180, 80});
    tray.AddComponent<Image>("UI/Art/UI/BoardBg");
    Node& cardA = Element("CardA", {-40, 0}, {36, 42});
    cardA.AddComponent<Image>("UI/Art/Card/CoinBg");
    Element("Face", {0, 0}, {24, 24}, &cardA).AddComponent<Image>("UI/Art/Card/Coin3").preserveAspect = true;
    // CardA spans -58 to -22 and CardB -28 to 8, so they overlap by 6 from the start and a repaint
    // of one has to restore part of the other.
    Node& cardB = Element("CardB", {-10, 0}, {36, 42});
    cardB.AddComponent<Image>("UI/Art/Card/SpearBg");
    // Translucent on purpose: painted again over its own old pixels instead of over a fresh
    // background, it would come out too strong.
    auto& fill = Element("Fill", {50, 20}, {30, 20}).AddComponent<Image>(Color{0.2f, 0.8f, 0.3f, 0.6f});
    auto& label = Element("Label", {40, -25}, {100, 30}).AddComponent<Text>("Score 10", 16);
    label.alignment = TextAnchor::MiddleCenter;
    Node& spriteNode = world.CreateNode("Sprite");
    // The sprite is placed in the world and has no RectTransform, so its damage is found from
    // another kind of bounds than that of the elements above.
    spriteNode.SetPosition({70, -10, 0});
    auto& sprite = spriteNode.AddComponent<SpriteRenderer>("UI/Art/Card/ShieldBg", Vec2{20, 24});

    // Part means more than no pixels and fewer than all of them; how many is left open.
    enum Repaint { Nothing, Part, Whole };
    struct Step {
        std::string name;
        std::function<void()> change;
        Repaint repaint;
    };
    // The steps build on each other, so their order matters. The two slides add 13.4 + 17.7 = 31.1
    // and bring CardA from -40 to -8.9, almost on top of CardB at -10; only then does a change of
    // order alone alter the picture. CardA is destroyed later on, and no step after that may use
    // its reference. The background has to be set on both renderers.
    const std::vector<Step> steps{
        {"first frame", [] {}, Whole},
        {"nothing changed", [] {}, Nothing},
        {"a card slides a fraction of a pixel", [&] { cardA.SetLocalPosition(cardA.LocalPosition() + Vec3{13.4f, 0.3f, 0}); }, Part},
        {"it slides on over its neighbour", [&] { cardA.SetLocalPosition(cardA.LocalPosition() + Vec3{17.7f, 0, 0}); }, Part},
        {"the neighbour comes to the front", [&] { cardB.SetAsLastSibling(); }, Part},
        {"a label counts up", [&] { label.text = "Score 120"; }, Part},
        {"a fill fades", [&] { fill.color.a = 0.25f; }, Part},
        {"a sprite grows", [&] { spriteNode.SetLocalScale({1.37f, 1.37f, 1}); }, Part},
        {"a sprite is tinted", [&] { sprite.color = {1, 0.5f, 0.5f, 1}; }, Part},
        {"a card is hidden", [&] { cardB.SetActive(false); }, Part},
        {"a card is destroyed", [&] { cardA.Destroy(); world.Step(); }, Part},
        {"a card is added", [&] { Element("CardC", {-60, 20}, {36, 42}).AddComponent<Image>("UI/Art/Card/ShieldBg"); }, Part},
        {"the card comes back", [&] { cardB.SetActive(true); }, Part},
        {"the background changes", [&] { scene->background = whole.scene->background = {0.5f, 0.1f, 0.1f, 1}; }, Whole},
    };
    for (const Step& step : steps) {
        const std::string& name = step.name;
        step.change();
        // Render returns false when there was nothing to paint, which is expected of the unchanged
        // step alone.
        EXPECT_EQ(scene->Render(world), step.repaint != Nothing) << name;
        std::int64_t repainted = scene->RepaintedPixels(), all = kWidth * kHeight;
        switch (step.repaint) {
            case Nothing: EXPECT_EQ(repainted, 0) << name; break;
            case Part: EXPECT_TRUE(repainted > 0 && repainted < all) << name << ": " << repainted << " pixels"; break;
            case Whole: EXPECT_EQ(repainted, all) << name; break;
        }
        // Captured even when nothing was drawn: the output must then still show the frame before.
        SurfacePtr kept = Screenshot::Capture(renderer);
        whole.scene->Render(world);
        SurfacePtr reference = Screenshot::Capture(whole.renderer);
        ASSERT_TRUE(kept && reference);
        // Not fatal, so one run shows every step that differs. A wrong pixel stays in the kept
        // frame until it is painted over, so the first step reported is the one to look at.
        EXPECT_EQ(DifferentPixels(kept.get(), reference.get()), 0) << "after: " << name;
    }
}

TEST_P(KeptFrameTest, LostFrameIsPaintedWholeAgain) {
    scene->SetFrameKeeping(GetParam());
    Element("Fill", {0, 0}, {40, 40}).AddComponent<Image>(Color{1, 0, 0, 1});
    scene->Render(world);
    SDL_FillRect(target, nullptr, 0);  // the output forgets everything
    // The world has not changed, so without this call Render would find nothing to paint and leave
    // the output black.
    scene->Invalidate();
    EXPECT_TRUE(scene->Render(world));
    EXPECT_EQ(scene->RepaintedPixels(), kWidth * kHeight);
    SurfacePtr frame = Screenshot::Capture(renderer);
    // (100, 50) lies within the red square and (5, 5) outside it, so both the element and the
    // background must have been painted anew.
    EXPECT_EQ(PixelAt(frame.get(), 100, 50), (Rgb{255, 0, 0}));
    EXPECT_EQ(PixelAt(frame.get(), 5, 5), kBackground);
}

// A region wholly under a picture opaque inside its edges is painted from that picture up: what lies
// beneath cannot show, so it is not drawn again, unless the picture is made translucent.
TEST_P(KeptFrameTest, WhatAnOpaquePictureHidesIsNotPaintedAgain) {
    textures->SetExactSizes(true);
    scene->SetFrameKeeping(GetParam());
    SoftwareCanvas whole(kWidth, kHeight);
    whole.textures->SetExactSizes(true);
    whole.scene->background = scene->background;
    whole.scene->SetFrameKeeping(Keeping::None);

    // The fill reaches 60 and 30 from the middle, the backdrop 90 and 45, so the fill is covered
    // entirely. The card moves within both, and the region it damages has all three in it.
    Element("Hidden", {0, 0}, {120, 60}).AddComponent<Image>(Color{1, 0, 0, 1});
    auto& backdrop = Element("Backdrop", {0, 0}, {180, 90}).AddComponent<Image>("UI/Art/UI/ScreenBg");
    Node& card = Element("Card", {-20, 0}, {36, 42});
    card.AddComponent<Image>("UI/Art/Card/CoinBg");
    // Moves by a step from where the card is, so every call leaves damage to repaint. The ASSERT
    // macros return from the function they stand in, so the lambda has to return void.
    auto moveCard = [&] {
        card.SetLocalPosition(card.LocalPosition() + Vec3{3.4f, 0.6f, 0});
        ASSERT_TRUE(scene->Render(world));
        SurfacePtr kept = Screenshot::Capture(renderer);
        whole.scene->Render(world);
        SurfacePtr reference = Screenshot::Capture(whole.renderer);
        ASSERT_TRUE(kept && reference);
        EXPECT_EQ(DifferentPixels(kept.get(), reference.get()), 0);
    };
    // The first frame is painted whole. It is drawn before the count is taken, so that the next
    // Render has only the card's move to repaint.
    scene->Render(world);
    moveCard();
    EXPECT_EQ(scene->DrawnCommands(), 2) << "the backdrop and the card, in the one region the card left and entered";
    backdrop.color.a = 0.9f;
    // Takes up the damage of the fade itself, which covers the whole backdrop. The count after the
    // next move is then for the card's region alone, as it was before the fade.
    scene->Render(world);
    moveCard();
    EXPECT_EQ(scene->DrawnCommands(), 3) << "the translucent backdrop shows the fill beneath it";
}

// The prefix is left empty, and the names replace the bare index that a test would otherwise carry
// for its parameter.
INSTANTIATE_TEST_SUITE_P(, KeptFrameTest, ::testing::Values(Keeping::Texture, Keeping::Output),
                         [](const auto& info) { return info.param == Keeping::Texture ? "InATexture" : "OnTheOutput"; });

}  // namespace
}  // namespace torvane::test
