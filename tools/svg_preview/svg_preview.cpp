// Contact sheet for the game's SVG art, rendered the way the game loads it
// (SDL2_image / nanosvg at draw size), so what we judge is what ships.
//
// usage: svg_preview OUT.png ART_DIR [--only SUBSTR] [--bg RRGGBB] [--zoom N]
//                                    [--sizes A,B,...]
// Exits non-zero if any SVG fails to load or renders fully transparent.

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Renders the SVG files under a folder at their display sizes, counts those that fail or come out
// blank, and packs the pictures with labels onto one PNG. main collects the files, asks SizesFor
// for sizes, renders tiles into items, adds composites of faces on cards, then places the items on
// shelves and draws them. Tiles hold raw surface pointers that main frees once the sheet is saved,
// so copying a tile does not copy its picture. The running failure count decides the exit code.
struct Tile {
    SDL_Surface* surf = nullptr;
    int w = 0, h = 0;
};

// The pictures that stand side by side above one label.
struct Item {
    std::string label;
    std::vector<Tile> tiles;
};

// 3x5 glyphs, rows top to bottom, 3 bits per row (MSB = left). Enough for file names.
int Glyph(char c) {
    static const struct { char c; int bits; } kFont[] = {
        {'A', 0b010101111101101}, {'B', 0b110101110101110}, {'C', 0b011100100100011},
        {'D', 0b110101101101110}, {'E', 0b111100110100111}, {'F', 0b111100110100100},
        {'G', 0b011100101101011}, {'H', 0b101101111101101}, {'I', 0b111010010010111},
        {'J', 0b001001001101010}, {'K', 0b101101110101101}, {'L', 0b100100100100111},
        {'M', 0b101111111101101}, {'N', 0b110101101101101}, {'O', 0b010101101101010},
        {'P', 0b110101110100100}, {'Q', 0b010101101110011}, {'R', 0b110101110101101},
        {'S', 0b011100010001110}, {'T', 0b111010010010010}, {'U', 0b101101101101111},
        {'V', 0b101101101101010}, {'W', 0b101101111111101}, {'X', 0b101101010101101},
        {'Y', 0b101101010010010}, {'Z', 0b111001010100111}, {'0', 0b111101101101111},
        {'1', 0b010110010010111}, {'2', 0b110001010100111}, {'3', 0b110001010001110},
        {'4', 0b101101111001001}, {'5', 0b111100110001110}, {'6', 0b011100111101111},
        {'7', 0b111001010010010}, {'8', 0b111101111101111}, {'9', 0b111101111001110},
        {'x', 0b000101010101000}, {'/', 0b001001010100100}, {'_', 0b000000000000111},
        {'-', 0b000000111000000}, {'.', 0b000000000000010},
    };
    // Letters are folded to upper case, so either case finds the same glyph.
    char u = (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
    for (auto& g : kFont)
        if (g.c == u) return g.bits;
    // A character without a glyph, such as a space, draws nothing, but DrawText still moves on by
    // one cell.
    return 0;
}

void DrawText(SDL_Surface* dst, int x, int y, const std::string& s, Uint32 color, int px) {
    for (char c : s) {
        int bits = Glyph(c);
        // Bit 14 is the top left pixel and bit 0 the bottom right. Row 2, column 1 is bit 14 - 7 =
        // 7.
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 3; ++col)
                if (bits & (1 << (14 - (row * 3 + col)))) {
                    SDL_Rect r{x + col * px, y + row * px, px, px};
                    SDL_FillRect(dst, &r, color);
                }
        // Three columns plus one blank, so a character takes 8 pixels at px 2.
        x += 4 * px;
    }
}

// Has to use the same step as DrawText. It includes the gap after the last character: ten
// characters at px 2 give 80.
int TextWidth(const std::string& s, int px) { return int(s.size()) * 4 * px; }

// Returns a new surface that the caller must free, or null on failure. main passes 0 by 0 to get
// the natural size. The SVG loader does not close the stream, so it is closed here whether or not
// loading worked.
SDL_Surface* Render(const fs::path& p, int w, int h) {
    SDL_RWops* rw = SDL_RWFromFile(p.string().c_str(), "rb");
    if (!rw) return nullptr;
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    return s;
}

bool HasInk(SDL_Surface* s) {
    // In RGBA32 the alpha is byte 3 of each pixel on any byte order, which the scan below relies
    // on. If the conversion fails, the picture is reported as blank.
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    if (!c) return false;
    bool ink = false;
    SDL_LockSurface(c);
    for (int y = 0; y < c->h && !ink; ++y) {
        // Rows are stepped by pitch because they may be padded beyond w * 4 bytes.
        auto* row = static_cast<Uint8*>(c->pixels) + y * c->pitch;
        for (int x = 0; x < c->w; ++x)
            if (row[x * 4 + 3] != 0) { ink = true; break; }
    }
    SDL_UnlockSurface(c);
    SDL_FreeSurface(c);
    return ink;
}

// Sizes at which a file is judged: the sizes it is drawn at on a phone.
std::vector<std::pair<int, int>> SizesFor(const fs::path& p, int natW, int natH,
                                          const std::vector<int>& override_) {
    std::string name = p.filename().string();
    std::string dir = p.parent_path().filename().string();
    // Gives the longer side L and scales the other by the natural aspect, rounding down but never
    // below 1. A natural 100x300 at L 64 becomes 21x64.
    auto longSide = [&](int L) {
        if (natW >= natH) return std::pair{L, std::max(1, L * natH / natW)};
        return std::pair{std::max(1, L * natW / natH), L};
    };
    std::vector<std::pair<int, int>> out;
    std::vector<int> ls;
    // Sizes from the command line win over every rule below, card backgrounds included.
    if (!override_.empty()) {
        ls = override_;
    } else if (dir == "Card" && name.find("Bg") != std::string::npos) {
        // Fixed pairs that bypass longSide. They equal the card sizes main uses for its
        // composites: 90x100 and 180x200.
        return {{90, 100}, {180, 200}};
    } else if (name == "ScreenBg.svg") {
        ls = {334};
    } else if (dir == "Card" || name.rfind("Icon", 0) == 0 || dir == "Effect" ||
               name == "Hand.svg" || name == "QMark.svg" || name.rfind("Sound", 0) == 0 ||
               name == "Lock.svg" || name == "CheckMark.svg" || name == "NewDot.svg") {
        // Card backgrounds were caught further up, so the Card files that arrive here are the
        // others. Moving this branch up would give the backgrounds the wrong sizes.
        ls = {64, 128};
    } else {
        ls = {96, 192};
    }
    for (int L : ls) out.push_back(longSide(L));
    return out;
}

// Text that does not begin with a hex number gives 0, which is black.
Uint32 ParseHex(const std::string& s) { return Uint32(std::strtoul(s.c_str(), nullptr, 16)); }

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr,
                     "usage: %s OUT.png ART_DIR [--only SUBSTR] [--bg RRGGBB] [--zoom N] "
                     "[--sizes A,B]\n",
                     argv[0]);
        // Wrong usage exits with 2, to tell it from 1 for failed pictures or a failed start.
        return 2;
    }
    std::string outPath = argv[1];
    fs::path root = argv[2];
    std::string only;
    Uint32 bg = 0x8a8f99;
    int zoom = 1;
    std::vector<int> sizes;
    // Options are read as key and value pairs. A last key without a value is ignored, and an
    // unknown key is skipped together with its value.
    for (int i = 3; i + 1 < argc; i += 2) {
        std::string k = argv[i], v = argv[i + 1];
        if (k == "--only") only = v;
        else if (k == "--bg") bg = ParseHex(v);
        else if (k == "--zoom") zoom = std::max(1, std::atoi(v.c_str()));
        else if (k == "--sizes") {
            size_t pos = 0;
            while (pos < v.size()) {
                // For "64,128" the first comma is at 2, so 64 is read and pos becomes 3. The next
                // search finds none, substr runs to the end for 128, and the loop stops.
                size_t comma = v.find(',', pos);
                sizes.push_back(std::atoi(v.substr(pos, comma - pos).c_str()));
                if (comma == std::string::npos) break;
                pos = comma + 1;
            }
        }
    }

    // Has to be set before SDL_Init so that SDL needs no display.
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_Init(0) != 0) {
        std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
        return 1;
    }
    IMG_Init(0);

    std::vector<fs::path> files;
    for (auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file() && e.path().extension() == ".svg") files.push_back(e.path());
    // Directory iteration has no fixed order; sorting keeps the report and the sheet the same from
    // run to run.
    std::sort(files.begin(), files.end());

    int failures = 0;
    std::vector<Item> items;
    for (auto& f : files) {
        std::string rel = fs::relative(f, root).string();
        // Matches anywhere in the path relative to the root, so a folder name selects its whole
        // content.
        if (!only.empty() && rel.find(only) == std::string::npos) continue;
        // Rendered once at natural size just to learn the aspect and to catch files that do not
        // load at all.
        SDL_Surface* nat = Render(f, 0, 0);
        if (!nat) {
            std::printf("FAIL  %s: %s\n", rel.c_str(), IMG_GetError());
            ++failures;
            continue;
        }
        int natW = nat->w, natH = nat->h;
        SDL_FreeSurface(nat);
        Item item;
        item.label = f.stem().string();
        std::string line;
        // Remembered so that the ok or BAD mark below reflects this file alone.
        const int failuresBefore = failures;
        for (auto [w, h] : SizesFor(f, natW, natH, sizes)) {
            SDL_Surface* s = Render(f, w, h);
            if (!s) {
                std::printf("FAIL  %s at %dx%d: %s\n", rel.c_str(), w, h, IMG_GetError());
                ++failures;
                continue;
            }
            if (!HasInk(s)) {
                std::printf("EMPTY %s at %dx%d\n", rel.c_str(), w, h);
                // A blank picture counts as a problem but still gets its tile, so the gap is
                // visible on the sheet.
                ++failures;
            }
            line += " " + std::to_string(s->w) + "x" + std::to_string(s->h);
            // The tile now holds the surface. Zoom changes the drawn size alone: pixels are
            // enlarged on the sheet and the SVG is not rendered finer.
            item.tiles.push_back({s, s->w * zoom, s->h * zoom});
        }
        std::printf("%s %s (natural %dx%d) drawn at%s\n", failures == failuresBefore ? "ok   " : "BAD  ",
                    rel.c_str(), natW, natH, line.c_str());
        if (!item.tiles.empty()) items.push_back(std::move(item));
    }

    // Faces on their backgrounds, the way a board cell shows them.
    const char* kinds[] = {"Coin", "Spear", "Shield"};
    fs::path cardDir = root / "Card";
    // Any other filter leaves the composites out.
    if (only.empty() || only == "composite") {
        for (const char* k : kinds) {
            for (int cw : {90, 180}) {
                Item item;
                item.label = std::string(k) + " on card " + std::to_string(cw);
                for (int lv = 1; lv <= 9; ++lv) {
                    fs::path bgPath = cardDir / (std::string(k) + "Bg.svg");
                    fs::path facePath = cardDir / (std::string(k) + std::to_string(lv) + ".svg");
                    // A level that lacks either file is left out without counting as a problem.
                    if (!fs::exists(bgPath) || !fs::exists(facePath)) continue;
                    int ch = cw * 200 / 180;
                    SDL_Surface* card = Render(bgPath, cw, ch);
                    // Two thirds of the card width: 60 on a 90 card, 120 on a 180 card.
                    int fs_ = cw * 120 / 180;
                    SDL_Surface* face = Render(facePath, fs_, fs_);
                    if (!card || !face) continue;
                    SDL_SetSurfaceBlendMode(face, SDL_BLENDMODE_BLEND);
                    // Centred across, with its middle at 54 percent of the card height. For a
                    // 90x100 card: x = (90 - 60) / 2 = 15 and y = 54 - 30 = 24.
                    SDL_Rect r{(cw - fs_) / 2, ch * 108 / 200 - fs_ / 2, fs_, fs_};
                    SDL_BlitSurface(face, nullptr, card, &r);
                    // The face's pixels are now part of the card, whose surface goes to the tile.
                    SDL_FreeSurface(face);
                    item.tiles.push_back({card, card->w * zoom, card->h * zoom});
                }
                if (!item.tiles.empty()) items.push_back(std::move(item));
            }
        }
    }

    // Shelf layout: each item is its tiles side by side with the label beneath.
    const int sheetW = 1800, pad = 10, labelPx = 2, labelH = 5 * labelPx + 6;
    // Points into items, so items must not grow or be reordered from here on.
    struct Placed { int x, y; const Item* item; };
    std::vector<Placed> placed;
    int x = pad, y = pad, rowH = 0;
    for (auto& it : items) {
        int w = 0, h = 0;
        for (auto& t : it.tiles) { w += t.w + 4; h = std::max(h, t.h); }
        // A long label can be wider than its tiles and must not run into the next item.
        w = std::max(w, TextWidth(it.label, labelPx));
        h += labelH;
        // Starts a new shelf when the item would cross the right margin at 1790. The x > pad test
        // keeps an item too wide for any shelf from leaving an empty one above it.
        if (x + w > sheetW - pad && x > pad) { x = pad; y += rowH + pad; rowH = 0; }
        placed.push_back({x, y, &it});
        x += w + pad * 2;
        rowH = std::max(rowH, h);
    }
    // Known only after placing everything. With no items it is 20, and an empty sheet is still
    // saved.
    int sheetH = y + rowH + pad;
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, sheetW, sheetH, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(sheet, nullptr, SDL_MapRGB(sheet->format, (bg >> 16) & 255, (bg >> 8) & 255, bg & 255));
    Uint32 ink = SDL_MapRGB(sheet->format, 20, 20, 28);
    for (auto& p : placed) {
        int tx = p.x, h = 0;
        for (auto& t : p.item->tiles) h = std::max(h, t.h);
        for (auto& t : p.item->tiles) {
            SDL_SetSurfaceBlendMode(t.surf, SDL_BLENDMODE_BLEND);
            // Tiles stand on a common bottom line: next to one 128 high, a tile 64 high starts 64
            // lower.
            SDL_Rect r{tx, p.y + (h - t.h), t.w, t.h};
            SDL_BlitScaled(t.surf, nullptr, sheet, &r);
            tx += t.w + 4;
        }
        DrawText(sheet, p.x, p.y + h + 3, p.item->label, ink, labelPx);
    }
    if (IMG_SavePNG(sheet, outPath.c_str()) != 0) {
        std::fprintf(stderr, "IMG_SavePNG: %s\n", IMG_GetError());
        // A sheet that cannot be saved also makes the exit code non-zero.
        ++failures;
    }
    for (auto& it : items)
        for (auto& t : it.tiles) SDL_FreeSurface(t.surf);
    SDL_FreeSurface(sheet);
    std::printf("%zu pictures, %d problems, sheet %dx%d -> %s\n", items.size(), failures, sheetW,
                sheetH, outPath.c_str());
    IMG_Quit();
    SDL_Quit();
    return failures == 0 ? 0 : 1;
}
