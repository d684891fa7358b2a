// The pictures the renderer draws, as textures, loaded on first use. A sprite path names an SVG under
// the assets folder ("UI/Art/Card/Coin3" is assets/UI/Art/Card/Coin3.svg, a .png is tried second).
// An SVG is rasterised at the width it is drawn, rounded up to the next of a ladder of sizes about 19%
// apart, so a card scaled by a tween reuses one raster for many frames while staying sharp; a texture
// is kept per (path, size). A missing or broken picture is logged once and then drawn as nothing, and
// so is one too complex to rasterise in a frame or a raster larger than a few screens.
// Rasters beyond a memory budget are freed, those unused longest first, once they have not been drawn
// for kKeepFrames frames: a texture of the frame on screen, or of the one before, is never freed. Room
// is made before a raster is made, so a new one does not come on top of a full budget.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <tuple>
#include <utility>

namespace torvane {

struct SpriteTexture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;  // of the raster; its ratio is the picture's
    bool opaque = false;        // no transparent pixel: drawn without blending when untinted
    SDL_Rect opaqueTexels{};    // texels all opaque (the whole raster when `opaque`)
    std::uint64_t lastUsed = 0;  // the frame it was last asked for
};

class TextureCache {
  public:
    TextureCache(SDL_Renderer* renderer, std::filesystem::path assetsFolder);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The sprite for drawing `pixelWidth` wide, or nullptr when it cannot be loaded.
    const SpriteTexture* Get(const std::string& sprite, float pixelWidth);
    // The sprite rasterised to exactly `width` x `height`, stretched where its proportions differ: a
    // software blit of it is a copy, which also comes out the same under any clip (a stretching blit
    // samples differently once clipped). A bitmap keeps its one size.
    const SpriteTexture* GetSized(const std::string& sprite, int width, int height);

    // Rasterise at the exact drawn width instead of a size bucket: for the software renderer, whose
    // unscaled blits cost a fraction of scaled ones, at the price of a raster per size a tween passes.
    void SetExactSizes(bool exact) { exactSizes_ = exact; }
    bool ExactSizes() const { return exactSizes_; }

    // Width over height of the picture as drawn unstretched, or 0 when it cannot be loaded.
    float Aspect(const std::string& sprite);

    // The raster width used for a drawn width.
    static int BucketFor(float pixelWidth);
    // How many rasters were made so far (tests watch the cache work).
    int RasterCount() const { return rasterCount_; }

    // Ends a frame: rasters over the budget are freed.
    void EndFrame();
    void SetBudget(std::size_t bytes) { budget_ = bytes; }
    // Bytes of the rasters held now.
    std::size_t Bytes() const { return bytes_; }
    static constexpr std::uint64_t kKeepFrames = 30;
    static constexpr std::size_t kDefaultBudget = 4 << 20;

  private:
    struct Source {
        bool svg = false;
        std::string bytes;  // the SVG text, kept so another size needs no file access
        SpriteTexture fixed;  // a bitmap has one size
        float aspect = 0;     // width over height
    };
    Source* Find(const std::string& sprite);
    SpriteTexture Upload(SDL_Surface* surface);
    // Frees rasters idle for more than kKeepFrames frames, least recently used first, until `incoming`
    // more bytes fit the budget or no idle raster is left.
    void FreeIdle(std::size_t incoming);
    // Height 0 keeps the picture's proportions.
    const SpriteTexture* Raster(const std::string& sprite, const Source& source, int width, int height);

    SDL_Renderer* renderer_;
    std::filesystem::path assets_;
    std::unordered_map<std::string, Source> sources_;
    std::unordered_set<std::string> missing_;
    std::unordered_set<std::string> refused_;                             // at some size: logged once
    std::map<std::tuple<std::string, int, int>, SpriteTexture> rasters_;  // (path, width, height or 0)
    int rasterCount_ = 0;
    bool exactSizes_ = false;
    std::uint64_t frame_ = 0;
    std::size_t bytes_ = 0, budget_ = kDefaultBudget;
};

}  // namespace torvane
