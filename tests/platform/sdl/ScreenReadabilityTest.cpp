// What a player can read on the drawn screens: the game scene played by finger as in the screens'
// tests, drawn by the software renderer the windowed game uses, and its pixels read back.
#include "screens/SceneFixture.h"

#include "SoftwareCanvas.h"
#include "platform/sdl/Screenshot.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace torvane::test {
namespace {

constexpr int kWidth = 750, kHeight = 1334;

struct Pixel {
    int r, g, b;
};

Pixel PixelAt(SDL_Surface* s, int x, int y) {
    Uint32 p = static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];  // ARGB8888
    return {int((p >> 16) & 0xff), int((p >> 8) & 0xff), int(p & 0xff)};
}

// Relative luminance and contrast ratio as the web's accessibility guidelines define them: 1 for
// equal colours, 21 for black on white; 4.5 is their minimum for text.
double Luminance(Pixel p) {
    auto channel = [](int v) {
        double c = v / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(p.r) + 0.7152 * channel(p.g) + 0.0722 * channel(p.b);
}
double Contrast(Pixel a, Pixel b) {
    double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

class ScreenReadability : public SceneFixture {
  protected:
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }

    SurfacePtr Frame() {
        canvas.scene->Render(world, true);
        return Screenshot::Capture(canvas.renderer);
    }

    // How strongly a label stands out from what lies under it: the frame is drawn with the label
    // and without its text, and the pixels the text changed are compared with the same pixels
    // without it. The best-contrasted tenth of the text's pixels is what the eye reads (the rest
    // are the glyphs' soft edges).
    double TextContrast(Text& label) {
        SurfacePtr with = Frame();
        std::string text = label.text;
        label.text = "";
        SurfacePtr without = Frame();
        label.text = text;
        EXPECT_TRUE(with && without);
        if (!with || !without) return 0;
        std::vector<double> contrasts;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                Pixel a = PixelAt(with.get(), x, y), b = PixelAt(without.get(), x, y);
                if (a.r != b.r || a.g != b.g || a.b != b.b) contrasts.push_back(Contrast(a, b));
            }
        EXPECT_GT(contrasts.size(), 100u) << "the text \"" << text << "\" drew almost nothing";
        if (contrasts.empty()) return 0;
        std::sort(contrasts.begin(), contrasts.end(), std::greater<>());
        return contrasts[contrasts.size() / 10];
    }

    // The pixels that `label`'s text changes, as they are drawn without it: what lies under the text.
    std::vector<Pixel> UnderText(Text& label) {
        SurfacePtr with = Frame();
        std::string text = label.text;
        label.text = "";
        SurfacePtr without = Frame();
        label.text = text;
        std::vector<Pixel> under;
        if (!with || !without) return under;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                Pixel a = PixelAt(with.get(), x, y), b = PixelAt(without.get(), x, y);
                if (a.r != b.r || a.g != b.g || a.b != b.b) under.push_back(b);
            }
        return under;
    }

    SoftwareCanvas canvas{kWidth, kHeight};
};

int Difference(Pixel a, Pixel b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// A collected Coin's points arrive with a sparkle at the score while the digits count up: the
// sparkle shows, and the digits stay as they are drawn without it.
TEST_F(ScreenReadability, TheScoreDigitsStayReadableWhileTheSparklePlays) {
    BuildAndDeal();
    SetCard(3, 2, CardType::Spear, 3);
    SetCard(3, 3, CardType::Coin, 2);
    Drag(3, 2, MoveDirection::Right);
    Node& scoreLabel = scene.playUI->scoreText->GetNode();
    Node* sparkle = nullptr;
    for (int frame = 0; frame < 45 && !sparkle; ++frame) {
        Step();
        sparkle = scoreLabel.FindChild("Effect/ScoreGain");
    }
    ASSERT_NE(sparkle, nullptr) << "no sparkle at the score";
    StepSeconds(0.3);  // the digits are counting up under the sparkle
    ASSERT_FALSE(sparkle->IsDestroying());

    SurfacePtr shown = Frame();
    sparkle->SetActive(false);
    SurfacePtr hidden = Frame();
    Text& score = *scene.playUI->scoreText;
    std::string digits = score.text;
    score.text = "";
    SurfacePtr noDigits = Frame();
    score.text = digits;
    sparkle->SetActive(true);
    ASSERT_TRUE(shown && hidden && noDigits);

    int sparklePixels = 0, digitPixels = 0, coveredDigitPixels = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            Pixel a = PixelAt(shown.get(), x, y), b = PixelAt(hidden.get(), x, y),
                  c = PixelAt(noDigits.get(), x, y);
            bool changedBySparkle = Difference(a, b) > 60;
            sparklePixels += changedBySparkle;
            if (Difference(b, c) > 0) {
                ++digitPixels;
                coveredDigitPixels += changedBySparkle;
            }
        }
    EXPECT_GT(sparklePixels, 500) << "the sparkle drew almost nothing";
    ASSERT_GT(digitPixels, 100) << "the score \"" << digits << "\" drew almost nothing";
    EXPECT_LT(coveredDigitPixels, digitPixels / 20)
        << coveredDigitPixels << " of the " << digitPixels << " pixels of \"" << digits
        << "\" are changed by the sparkle";
}

// A finger held on a button of the title menu: the button is drawn darker, and looks as before once
// the finger lifts (the leaderboard button only clicks, so nothing else changes).
TEST_F(ScreenReadability, AHeldButtonIsDrawnDarker) {
    Build();
    StepSeconds(0.2);
    // Let go off the button, so nothing opens and the released frame shows it again.
    Button& button = *scene.startUI->otherGameBtn;
    Rect r = button.GetNode().GetComponent<RectTransform>()->WorldRect();
    Vec2 low = world.Camera().WorldToScreen({r.x, r.y, 0});
    Vec2 high = world.Camera().WorldToScreen({r.x + r.width, r.y + r.height, 0});
    auto brightness = [&](SDL_Surface* s) {
        double sum = 0;
        int n = 0;
        for (int y = kHeight - static_cast<int>(high.y); y < kHeight - static_cast<int>(low.y); ++y)
            for (int x = static_cast<int>(low.x); x < static_cast<int>(high.x); ++x, ++n) {
                Pixel p = PixelAt(s, x, y);
                sum += p.r + p.g + p.b;
            }
        return n ? sum / n : 0;
    };
    SurfacePtr free = Frame();
    ASSERT_TRUE(free);
    Vec2 at = ScreenPointOf(button.GetNode());

    world.Input().PointerDown(0, at);
    StepSeconds(0.3);
    SurfacePtr held = Frame();
    Vec2 away{at.x, at.y + static_cast<float>(kHeight) / 4};
    world.Input().PointerMove(0, away);
    world.Input().PointerUp(0, away);
    StepSeconds(0.1);
    SurfacePtr released = Frame();
    ASSERT_TRUE(held && released);

    EXPECT_LT(brightness(held.get()), brightness(free.get()) * 0.85) << "a held button looks free";
    // Within a hair: the picture's edge may be rasterised a pixel level apart.
    EXPECT_NEAR(brightness(released.get()), brightness(free.get()), brightness(free.get()) * 0.01)
        << "the button still looks held";
}

struct TitledOverlay {
    const char* name;
    const char* locale;
    bool gameOver;  // else the pause screen
};

void PrintTo(const TitledOverlay& c, std::ostream* os) {
    *os << c.name;
}

class OverlayTitle : public ScreenReadability, public ::testing::WithParamInterface<TitledOverlay> {};

// The box's paper is cream (blue above 190); its ribbon is orange (blue below 165, even under its
// highlight). A title written on its ribbon has no paper beneath any pixel of its text.
TEST_P(OverlayTitle, SitsOnTheRibbonOfItsBox) {
    locale = FixedSystemLocale(GetParam().locale);
    BuildAndDeal();
    BasePanelUI* overlay = nullptr;
    if (GetParam().gameOver) {
        scene.gameOverUI->Show();  // as the board shows it when no move is left
        overlay = scene.gameOverUI;
    } else {
        Tap(*scene.playUI->menuButton);
        overlay = scene.pauseUI;
    }
    StepSeconds(0.1);
    ASSERT_TRUE(overlay->IsShow());
    Node* box = overlay->rootRect->GetNode().FindChild("PanelBg");
    Node* titleNode = box ? box->FindChild("Title") : nullptr;
    Text* title = titleNode ? titleNode->GetComponent<Text>() : nullptr;
    ASSERT_NE(title, nullptr);
    ASSERT_FALSE(title->text.empty());

    std::vector<Pixel> under = UnderText(*title);
    ASSERT_GT(under.size(), 100u) << "the title \"" << title->text << "\" drew almost nothing";
    auto paper = [](Pixel p) { return p.r > 235 && p.g > 220 && p.b > 180; };
    EXPECT_EQ(std::count_if(under.begin(), under.end(), paper), 0)
        << "\"" << title->text << "\" lies partly on the paper under its ribbon";
    EXPECT_GE(TextContrast(*title), 4.5) << title->text;
}

INSTANTIATE_TEST_SUITE_P(Screens, OverlayTitle,
                         ::testing::Values(TitledOverlay{"PauseChineseS", "zh_CN", false},
                                           TitledOverlay{"PauseChineseT", "zh_TW", false},
                                           TitledOverlay{"PauseEnglish", "en_US", false},
                                           TitledOverlay{"GameOverChineseS", "zh_CN", true},
                                           TitledOverlay{"GameOverChineseT", "zh_TW", true},
                                           TitledOverlay{"GameOverEnglish", "en_US", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Every tip of a run: a new record Shield kill, a strong Shield coming up, and the end of the run.
TEST_F(ScreenReadability, FloatingTipsStandOutFromTheirBubble) {
    BuildAndDeal();
    SetCard(3, 2, CardType::Spear, 6);
    SetCard(3, 3, CardType::Shield, 6);
    Drag(3, 2, MoveDirection::Right);  // the first kill of a level-6 Shield: a lifetime record
    scene.playUI->UpdateShieldCardLevel(7);
    scene.playUI->UpdateTipText("游戏结束，没步数了", PlayUITipType::KMaxCoin);
    StepSeconds(0.6);  // the tips have slid into place

    // The record, the two achievements that kill completes (Shields of level 5 and 6 destroyed), the
    // Shield level and the end of the run.
    std::vector<PlayUITip*> tips = Tips();
    ASSERT_EQ(tips.size(), 5u);
    for (PlayUITip* tip : tips) {
        ASSERT_NE(tip->contentText, nullptr);
        // One tip at a time, so that the others do not count as its background.
        for (PlayUITip* other : tips) other->GetNode().SetActive(other == tip);
        EXPECT_GE(TextContrast(*tip->contentText), 4.5) << tip->contentText->text;
    }
}

}  // namespace
}  // namespace torvane::test
