/*
 * Turns label text into cached textures and reports where characters land. Compose parses the text
 * into runs, has BreakLines split them into lines, renders those with SDL_ttf and joins them into
 * one block; Prepare and Measure both go through it, while Glyphs repeats the layout without
 * rendering. Fonts are shared per style and resized in place, so a font from Font is valid at its
 * size only until the next request for that style. EndFrame advances the frame counter by which
 * unused blocks are freed, and the renderer must outlive the painter.
 */
#include "platform/sdl/TextPainter.h"

#include "engine/Log.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace torvane {
namespace {

constexpr int kMaxPixelSize = 512;

std::uint8_t Channel(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

// Reads a character's byte count from its lead byte: 0xC3 is 110 in its top three bits and gives
// 2, 0xE4 is 1110 in its top four and gives 3. Callers cap the result at the bytes left in the
// string.
std::size_t Utf8Length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;  // a stray continuation byte: pass it through alone
}

std::uint32_t Codepoint(const std::string& s, std::size_t at, std::size_t length) {
    auto c = static_cast<unsigned char>(s[at]);
    if (length == 1) return c;
    // Strips the length bits from the lead byte, then appends six bits per following byte. For E4
    // BD A0 the mask is 0x0F, leaving 4; adding 0x3D gives 0x13D, and adding 0x20 gives 0x4F60.
    std::uint32_t cp = c & (0xFF >> (length + 1));
    for (std::size_t i = 1; i < length && at + i < s.size(); ++i) cp = (cp << 6) | (s[at + i] & 0x3F);
    return cp;
}

// CJK scripts, kana, hangul and full-width forms are written without spaces: a line may break
// before and after any of their characters.
bool BreaksAnywhere(std::uint32_t cp) { return cp >= 0x2E80; }

}  // namespace

// A piece of one run's text; `offset` is the byte offset of its first character in the run.
struct TextPainter::Piece {
    std::size_t run;
    std::string text;
    std::size_t offset = 0;
};

// A unit that is not split across lines. A Space without pieces has no width and draws nothing: it
// just marks a place where a line may break.
struct TextPainter::Word {
    enum Kind { Letters, Space, Newline } kind = Letters;
    std::vector<Piece> pieces;
    int width = 0;
};

struct TextPainter::Line {
    std::vector<Piece> pieces;
    int width = 0;
    // Spaces are stored as pieces of their own, so a piece that is exactly one space is blank and
    // a different one counts as something to draw.
    bool HasInk() const {
        return std::any_of(pieces.begin(), pieces.end(), [](const Piece& p) { return p.text != " "; });
    }
};

std::size_t TextPainter::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<std::string>{}(k.text);
    for (std::size_t v : {std::size_t(k.pixelSize), std::size_t(k.wrapWidth), std::size_t(k.halign),
                          std::size_t(k.richText), std::size_t(k.rgba)})
        h = h * 1000003u ^ v;
    return h;
}

TextPainter::TextPainter(SDL_Renderer* renderer, FontFace regular, FontFace bold)
    : renderer_(renderer), regular_(std::move(regular)), bold_(std::move(bold)) {
    // With both faces marked broken, Font returns null without trying to open a file, and the
    // labels come out empty.
    if (TTF_Init() != 0) {
        Log::Error("render", "SDL_ttf did not start: {}", TTF_GetError());
        regularBroken_ = boldBroken_ = true;
    }
}

TextPainter::~TextPainter() {
    for (auto& [key, block] : blocks_)
        if (block.texture) SDL_DestroyTexture(block.texture);
    // Fonts have to be closed while SDL_ttf is still running, so this precedes TTF_Quit.
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    if (!regularBroken_ || !boldBroken_) TTF_Quit();
}

bool TextPainter::HasFont() { return Font(16, false, false) != nullptr; }

// One open font per style, resized on demand: every open face of the CJK collection costs megabytes,
// and a screen uses a dozen sizes. Callers use the font at once, before asking for another size.
TTF_Font* TextPainter::Font(int pixelSize, bool bold, bool italic) {
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    auto key = std::make_tuple(0, bold, italic);
    if (auto it = fonts_.find(key); it != fonts_.end()) {
        TTF_Font* font = it->second;
        // The recorded size changes only when the resize succeeded; after a failure the next
        // request tries again.
        if (font && fontSizes_[key] != pixelSize && TTF_SetFontSize(font, pixelSize) == 0) fontSizes_[key] = pixelSize;
        return font;
    }
    TTF_Font* font = nullptr;
    int styleFlags = italic ? TTF_STYLE_ITALIC : TTF_STYLE_NORMAL;
    if (bold && !boldBroken_) {
        font = TTF_OpenFontIndex(bold_.file.c_str(), pixelSize, bold_.index);
        if (!font) {
            Log::Error("render", "bold font {}:{} did not open: {}", bold_.file, bold_.index, TTF_GetError());
            boldBroken_ = true;
        }
    }
    if (!font && !regularBroken_) {
        font = TTF_OpenFontIndex(regular_.file.c_str(), pixelSize, regular_.index);
        if (!font) {
            Log::Error("render", "font {}:{} did not open: {}", regular_.file, regular_.index, TTF_GetError());
            regularBroken_ = true;
        } else if (bold) {
            styleFlags |= TTF_STYLE_BOLD;  // no bold face: let SDL_ttf embolden the regular one
        }
    }
    if (font) TTF_SetFontStyle(font, styleFlags);
    // A null result is stored too, so a style that could not be opened is not tried again for each
    // label.
    fonts_[key] = font;
    fontSizes_[key] = pixelSize;
    return font;
}

// Words: letters between break opportunities, single spaces, hard line ends; then lines of words that
// fit `wrapWidth` (0: no wrapping). Drawing and glyph boxes share it, so a tap lands where the
// letters were drawn.
std::vector<TextPainter::Line> TextPainter::BreakLines(const std::vector<TextRun>& runs, int basePixels,
                                                       float pixelsPerUnit, int wrapWidth) {
    // Sizes from tags are in label units and are scaled here; a run without one takes the base
    // size, which is in pixels already.
    auto runFont = [&](std::size_t run) {
        const TextRun& r = runs[run];
        int size = r.size > 0 ? static_cast<int>(std::lround(r.size * pixelsPerUnit)) : basePixels;
        return Font(size, r.bold, r.italic);
    };
    auto measure = [&](const Piece& p) {
        int w = 0, h = 0;
        // Without a font a piece measures 0.
        if (TTF_Font* f = runFont(p.run)) TTF_SizeUTF8(f, p.text.c_str(), &w, &h);
        return w;
    };

    // Words: letters between break opportunities, single spaces, hard line ends.
    std::vector<Word> words;
    // Letters of neighbouring runs join the same word, so a style change in mid-word is no place
    // to break: "ab" followed by a bold "cd" is one word with two pieces. The reference is good
    // only until the next push_back on words.
    auto letters = [&]() -> Word& {
        if (words.empty() || words.back().kind != Word::Letters) words.push_back({});
        return words.back();
    };
    for (std::size_t run = 0; run < runs.size(); ++run) {
        const std::string& s = runs[run].text;
        for (std::size_t i = 0; i < s.size();) {
            std::size_t n = std::min(Utf8Length(static_cast<unsigned char>(s[i])), s.size() - i);
            std::uint32_t cp = Codepoint(s, i, n);
            std::string ch = s.substr(i, n);
            std::size_t at = i;
            i += n;
            // Skipped, so that a CR LF pair ends one line and not two.
            if (cp == '\r') continue;
            if (cp == '\n') {
                words.push_back({Word::Newline, {}, 0});
            } else if (cp == ' ' || cp == '\t') {
                words.push_back({Word::Space, {{run, " ", at}}, 0});
            } else if (BreaksAnywhere(cp)) {
                // The character gets a word of its own, and the empty Space behind it stops
                // letters() from appending to that word. "ab你c" becomes the words "ab", "你", an
                // empty Space and "c", with a possible break on either side of "你".
                words.push_back({Word::Letters, {{run, ch, at}}, 0});
                words.push_back({Word::Space, {}, 0});  // an empty break opportunity
            } else {
                Word& w = letters();
                if (w.pieces.empty() || w.pieces.back().run != run) w.pieces.push_back({run, "", at});
                w.pieces.back().text += ch;
            }
        }
    }
    for (Word& w : words)
        for (const Piece& p : w.pieces) w.width += measure(p);

    // There is at least one line even for empty text, and a final line end adds an empty line:
    // "a\n" gives two.
    std::vector<Line> lines(1);
    for (const Word& w : words) {
        Line& line = lines.back();
        if (w.kind == Word::Newline) {
            lines.emplace_back();
            continue;
        }
        if (w.kind == Word::Space) {
            // Leading spaces are kept on the first line alone; on later lines they are dropped, so
            // that wrapped text starts flush.
            if (!w.pieces.empty() && (line.HasInk() || lines.size() == 1)) {
                line.pieces.insert(line.pieces.end(), w.pieces.begin(), w.pieces.end());
                line.width += w.width;
            }
            continue;
        }
        // With a wrap width of 100, a line of 65 and a word of 40 make 105, so the word moves
        // down. A line without ink is not broken, so a word wider than the box stays on it and
        // overflows instead of leaving a blank line above. Trailing spaces are removed because
        // they would shift a centred or right-aligned line; line.width is not reduced for them,
        // but callers measure the finished lines themselves.
        if (wrapWidth > 0 && line.HasInk() && line.width + w.width > wrapWidth) {
            while (!line.pieces.empty() && line.pieces.back().text == " ") line.pieces.pop_back();
            lines.emplace_back();
        }
        Line& target = lines.back();
        target.pieces.insert(target.pieces.end(), w.pieces.begin(), w.pieces.end());
        target.width += w.width;
    }

    return lines;
}

// Returns the cached block for this text and style or builds it. The pointer stays good until
// EndFrame drops the block. A block that ended up without a texture is cached as well, so blank
// text is not composed again on each call.
TextPainter::Block* TextPainter::Compose(const std::string& text, const TextStyle& style, float boxWidth,
                                         bool& tintWhenDrawn) {
    std::vector<TextRun> runs = RichText::Parse(text, style.richText);
    bool anyColor = std::any_of(runs.begin(), runs.end(), [](const TextRun& r) { return r.hasColor; });
    // Set before the cache lookup, so the caller learns it on a hit too.
    tintWhenDrawn = !anyColor;
    // Tagged colours replace the label's colour for their runs, so the label's colour is baked in
    // beside them instead of tinting the whole block.
    SDL_Color base =
        anyColor ? SDL_Color{Channel(style.color.r), Channel(style.color.g), Channel(style.color.b), 255}
                 : SDL_Color{255, 255, 255, 255};
    auto pixels = [&](float units) { return static_cast<int>(std::lround(units * style.pixelsPerUnit)); };
    int basePixels = pixels(style.fontSize);
    // Rounded up, so a box 199.2 pixels wide wraps at 200. A box narrower than one pixel counts as
    // having no width and turns wrapping off.
    int wrapWidth = style.wrap && boxWidth >= 1 ? static_cast<int>(std::ceil(boxWidth)) : 0;
    // A baked colour fills the low 24 bits only, so it cannot equal the 0xFFFFFFFF that stands for
    // a block composed in white. The label's alpha is left out because Prepare applies it when
    // drawing, and a fade therefore keeps using the same block.
    Key key{text,
            basePixels,
            wrapWidth,
            static_cast<int>(HorizontalFraction(style.alignment) * 2),
            style.richText,
            anyColor ? (std::uint32_t(base.r) << 16 | std::uint32_t(base.g) << 8 | base.b) : 0xFFFFFFFFu};
    if (auto it = blocks_.find(key); it != blocks_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }

    // Must choose the same font and size as its namesake in BreakLines, or the rendered widths
    // would not match those the lines were broken by.
    auto runFont = [&](std::size_t run) {
        const TextRun& r = runs[run];
        return Font(r.size > 0 ? pixels(r.size) : basePixels, r.bold, r.italic);
    };
    std::vector<Line> lines = BreakLines(runs, basePixels, style.pixelsPerUnit, wrapWidth);

    // Each line: pieces of one run merged into segments, rendered, placed on a common baseline.
    struct Segment {
        SDL_Surface* surface;
        int ascent;
    };
    struct LaidLine {
        std::vector<Segment> segments;
        int width = 0, ascent = 0, height = 0;
    };
    std::vector<LaidLine> laid;
    // The base metrics are read once: the runs below resize the shared font.
    int baseSkip = 0, baseAscent = 0;
    // These metrics give a line without rendered text its height, so an empty line still takes up
    // space.
    if (TTF_Font* baseFont = Font(basePixels, false, false))
        baseSkip = TTF_FontLineSkip(baseFont), baseAscent = TTF_FontAscent(baseFont);
    for (const Line& line : lines) {
        LaidLine out;
        out.height = baseSkip, out.ascent = baseAscent;
        std::vector<Piece> merged;
        // Neighbouring pieces of one run are rendered in one call, so SDL_ttf spaces the letters
        // across words itself.
        for (const Piece& p : line.pieces) {
            if (!merged.empty() && merged.back().run == p.run) merged.back().text += p.text;
            else merged.push_back(p);
        }
        bool first = true;
        for (const Piece& p : merged) {
            TTF_Font* font = runFont(p.run);
            if (!font) continue;
            const TextRun& r = runs[p.run];
            SDL_Color c = r.hasColor ? SDL_Color{r.r, r.g, r.b, r.a} : base;
            SDL_Surface* surface = TTF_RenderUTF8_Blended(font, p.text.c_str(), c);
            if (!surface) continue;
            // The first rendered segment discards the base metrics, so a line holding only small
            // text is as low as that text: with a base skip of 34 and a run skip of 18, the line
            // is 18 high.
            if (first) out.height = 0, out.ascent = 0, first = false;
            out.segments.push_back({surface, TTF_FontAscent(font)});
            out.width += surface->w;
            out.ascent = std::max(out.ascent, TTF_FontAscent(font));
            out.height = std::max(out.height, TTF_FontLineSkip(font));
        }
        laid.push_back(std::move(out));
    }

    Block block;
    block.lastUsed = frame_;
    for (const LaidLine& l : laid) {
        block.width = std::max(block.width, l.width);
        block.height += l.height;
    }
    bool ink = std::any_of(laid.begin(), laid.end(), [](const LaidLine& l) { return !l.segments.empty(); });
    // Blank text gets no texture, which Prepare and Measure take as nothing to draw.
    if (ink && block.width > 0 && block.height > 0) {
        SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, block.width, block.height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (canvas) {
            // Clears the canvas to transparent, since segments cover just their own rectangles.
            SDL_FillRect(canvas, nullptr, 0);
            float halign = HorizontalFraction(style.alignment);
            int top = 0;
            for (const LaidLine& l : laid) {
                // Aligns the line within the block: a line of 120 in a block of 200 starts at 40
                // when centred.
                int x = static_cast<int>(std::lround((block.width - l.width) * halign));
                for (const Segment& s : l.segments) {
                    // Segments do not overlap: copying keeps their exact alpha, blending would darken edges.
                    SDL_SetSurfaceBlendMode(s.surface, SDL_BLENDMODE_NONE);
                    // Lowers a segment by the difference in ascent so that baselines meet: with a
                    // line ascent of 30 and a segment ascent of 20 it starts 10 pixels further
                    // down.
                    SDL_Rect at{x, top + l.ascent - s.ascent, s.surface->w, s.surface->h};
                    SDL_BlitSurface(s.surface, nullptr, canvas, &at);
                    x += s.surface->w;
                }
                top += l.height;
            }
            block.texture = SDL_CreateTextureFromSurface(renderer_, canvas);
            SDL_FreeSurface(canvas);
            if (block.texture) {
                SDL_SetTextureBlendMode(block.texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(block.texture, SDL_ScaleModeLinear);
            }
        }
    }
    // Done outside the drawing branch, so the surfaces are also freed when there was no ink or no
    // canvas.
    for (LaidLine& l : laid)
        for (Segment& s : l.segments) SDL_FreeSurface(s.surface);
    ++composedCount_;
    return &blocks_.emplace(std::move(key), block).first->second;
}

SDL_Point TextPainter::Measure(const std::string& text, const TextStyle& style, float boxWidth) {
    bool tint = false;
    Block* block = Compose(text, style, boxWidth, tint);
    return block && block->texture ? SDL_Point{block->width, block->height} : SDL_Point{0, 0};
}

// Works in pixels and divides by the scale at the end, so the boxes come back in label units
// relative to the box's top left corner. The text forms one run and is not parsed for tags.
std::vector<GlyphBox> TextPainter::Glyphs(const GlyphQuery& query) {
    std::vector<GlyphBox> out;
    // A scale of zero or less becomes 1, which keeps the divisions below defined.
    const float ppu = query.pixelsPerUnit > 0 ? query.pixelsPerUnit : 1;
    const int basePixels = static_cast<int>(std::lround(query.fontSize * ppu));
    TTF_Font* font = Font(basePixels, false, false);
    if (!font || query.text.empty()) return out;
    const float boxWidth = query.boxSize.x * ppu, boxHeight = query.boxSize.y * ppu;
    const int wrapWidth = boxWidth >= 1 ? static_cast<int>(std::ceil(boxWidth)) : 0;
    const std::vector<TextRun> runs{TextRun{std::string(query.text)}};
    std::vector<Line> lines = BreakLines(runs, basePixels, ppu, wrapWidth);
    // BreakLines requests sizes from the same shared font, so the base size is requested again
    // before it is used for measuring.
    font = Font(basePixels, false, false);
    const int skip = TTF_FontLineSkip(font);
    auto width = [&](const std::string& s) {
        int w = 0, h = 0;
        TTF_SizeUTF8(font, s.c_str(), &w, &h);
        return w;
    };

    // As Compose places them: each line is one segment of the single run, aligned in the block,
    // the block aligned in the box.
    struct Placed {
        std::string text;
        std::vector<std::pair<std::size_t, std::size_t>> characters;  // (offset in text, bytes)
        int width = 0;
    };
    std::vector<Placed> placed;
    int blockWidth = 0;
    for (const Line& line : lines) {
        Placed p;
        for (const Piece& piece : line.pieces) {
            for (std::size_t i = 0; i < piece.text.size();) {
                std::size_t n =
                    std::min(Utf8Length(static_cast<unsigned char>(piece.text[i])), piece.text.size() - i);
                p.characters.push_back({piece.offset + i, n});
                i += n;
            }
            p.text += piece.text;
        }
        // The joined line is measured as a whole, as Compose renders it; adding up word widths
        // could miss the kerning between them.
        p.width = width(p.text);
        blockWidth = std::max(blockWidth, p.width);
        placed.push_back(std::move(p));
    }
    const int blockHeight = skip * static_cast<int>(placed.size());
    const float halign = HorizontalFraction(query.alignment);
    const float left = (boxWidth - static_cast<float>(blockWidth)) * halign;
    const float top = (boxHeight - static_cast<float>(blockHeight)) * VerticalFraction(query.alignment);
    for (std::size_t l = 0; l < placed.size(); ++l) {
        const Placed& p = placed[l];
        // The same rounding as in Compose, so a line keeps the same place within its block.
        float x = left + static_cast<float>(std::lround((blockWidth - p.width) * halign));
        float y = top + static_cast<float>(skip) * static_cast<float>(l);
        std::size_t bytes = 0;
        int before = 0;
        for (const auto& [offset, length] : p.characters) {
            bytes += length;
            // Measures the line from its start up to this character, so that kerning is included.
            // If "A" is 10 wide and "AV" is 18, the second box starts at 10 and is 8 wide.
            int after = width(p.text.substr(0, bytes));
            out.push_back({offset,
                           length,
                           {(x + static_cast<float>(before)) / ppu, y / ppu,
                            static_cast<float>(after - before) / ppu, static_cast<float>(skip) / ppu}});
            before = after;
        }
    }
    return out;
}

bool TextPainter::Prepare(const std::string& text, const TextStyle& style, const SDL_FRect& box,
                          DrawCommand& command) {
    // A fully transparent label returns here, before anything is composed for it.
    if (text.empty() || style.color.a <= 0) return false;
    bool tint = false;
    Block* block = Compose(text, style, box.w, tint);
    if (!block || !block->texture) return false;
    // This also covers a box without width: at x 100 a centred block of 40 starts at 100 - 20 =
    // 80.
    float x = box.x + (box.w - static_cast<float>(block->width)) * HorizontalFraction(style.alignment);
    float y = box.y + (box.h - static_cast<float>(block->height)) * VerticalFraction(style.alignment);
    // Whole pixels keep the glyphs as crisp as they were rendered.
    command.texture = block->texture;
    command.box = {std::round(x), std::round(y), static_cast<float>(block->width), static_cast<float>(block->height)};
    // A block with tagged colours already contains its final colours, so it is drawn with white,
    // which leaves them unchanged.
    command.color = tint ? SDL_Color{Channel(style.color.r), Channel(style.color.g), Channel(style.color.b), 255}
                         : SDL_Color{255, 255, 255, 255};
    command.color.a = Channel(style.color.a);
    command.blend = SDL_BLENDMODE_BLEND;
    command.flip = SDL_FLIP_NONE;
    return true;
}

// A block last used in frame 10 is freed when the counter reaches 41, as 31 is the first
// difference above 30. Commands from Prepare hold textures owned by these blocks, so they have to
// be drawn before this call.
void TextPainter::EndFrame() {
    ++frame_;
    for (auto it = blocks_.begin(); it != blocks_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = blocks_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace torvane
