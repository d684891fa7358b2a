// Draws labels with SDL2_ttf. A label is split into styled runs (RichText), broken into lines that fit
// the box's width (between words, and between any two CJK characters, which need no spaces), and the
// lines are composed into one texture, aligned inside the box by a TextAnchor. Composed blocks are
// cached by (text, pixel size, wrap width, alignment, colour) and dropped after a second unused, so a
// typed-out text or a ticking score does not grow the cache for ever. A text without colour tags is
// composed in white and tinted when drawn, so a colour tween re-uses one texture.
#pragma once

#include "engine/Renderers.h"
#include "engine/ui/GlyphLayout.h"
#include "engine/ui/TextAnchor.h"
#include "platform/sdl/DrawCommand.h"
#include "platform/sdl/FontLocator.h"
#include "platform/sdl/RichText.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace torvane {

struct TextStyle {
    float fontSize = 28;      // in the label's units; <size=N> tags use the same units
    float pixelsPerUnit = 1;  // screen pixels per label unit
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    bool wrap = true;  // to the box's width, when it has one
    Color color;
};

class TextPainter : public GlyphLayout {
  public:
    TextPainter(SDL_Renderer* renderer, FontFace regular = FontLocator::Regular(), FontFace bold = FontLocator::Bold());
    ~TextPainter() override;
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    // False when no font could be opened: every label then draws nothing (logged once).
    bool HasFont();

    // The command that draws `text` inside `box` (screen pixels, y down); false when there is nothing
    // to draw. A box without width or height is a point the text is aligned around.
    bool Prepare(const std::string& text, const TextStyle& style, const SDL_FRect& box, DrawCommand& command);
    // The composed size in pixels, as Prepare would place it.
    SDL_Point Measure(const std::string& text, const TextStyle& style, float boxWidth);

    // Where each character of a plain text lands, laid out as Prepare draws it: the same line
    // breaks and alignment at the same pixel size.
    std::vector<GlyphBox> Glyphs(const GlyphQuery& query) override;

    // Ends a frame: blocks unused for kKeepFrames frames are freed.
    void EndFrame();
    int ComposedCount() const { return composedCount_; }
    static constexpr std::uint64_t kKeepFrames = 30;

  private:
    struct Block {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        std::uint64_t lastUsed = 0;
    };
    struct Key {
        std::string text;
        int pixelSize, wrapWidth, halign;
        bool richText;
        std::uint32_t rgba;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };

    struct Piece;
    struct Word;
    struct Line;

    TTF_Font* Font(int pixelSize, bool bold, bool italic);
    std::vector<Line> BreakLines(const std::vector<TextRun>& runs, int basePixels, float pixelsPerUnit,
                                 int wrapWidth);
    Block* Compose(const std::string& text, const TextStyle& style, float boxWidth, bool& tintWhenDrawn);

    SDL_Renderer* renderer_;
    FontFace regular_, bold_;
    bool regularBroken_ = false, boldBroken_ = false;
    std::map<std::tuple<int, bool, bool>, TTF_Font*> fonts_;      // by (0, bold, italic)
    std::map<std::tuple<int, bool, bool>, int> fontSizes_;        // each font's current pixel size
    std::unordered_map<Key, Block, KeyHash> blocks_;
    std::uint64_t frame_ = 0;
    int composedCount_ = 0;
};

}  // namespace torvane
