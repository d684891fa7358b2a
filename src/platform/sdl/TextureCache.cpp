#include "platform/sdl/TextureCache.h"

#include "engine/Log.h"
#include "platform/sdl/Occlusion.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

namespace torvane {
namespace {

constexpr int kSmallestBucket = 16;
constexpr int kLargestBucket = 4096;
// Bucket widths grow by a factor of about 1.19 and double every four steps: 16, 20, 23, 27, 32.
constexpr int kStepsPerDoubling = 4;
// The SVG rasteriser's time grows with the square of a picture's crossing edges (a stroked path of
// 2000 points takes half a second, one of 10000 half a minute) and it runs in the frame: a picture
// beyond these bounds is refused instead. Our richest picture has about 730 numbers.
constexpr std::size_t kMaxSvgBytes = 64 * 1024;
constexpr int kMaxSvgNumbers = 2048;
// About four 1080 x 1920 screens; a raster beyond it (a picture of extreme proportions drawn at any
// width) is refused rather than given gigabytes.
constexpr std::int64_t kMaxRasterPixels = 8 << 20;

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, std::filesystem::path assetsFolder)
    : renderer_(renderer), assets_(std::move(assetsFolder)) {}

TextureCache::~TextureCache() {
    for (auto& [key, raster] : rasters_)
        if (raster.texture) SDL_DestroyTexture(raster.texture);
    for (auto& [path, source] : sources_)
        if (source.fixed.texture) SDL_DestroyTexture(source.fixed.texture);
}

// Rounds a width up to the next bucket, so a picture that changes size smoothly needs few rasters:
// 25 gives 27. Widths beyond the largest bucket get 4096, which also ends the loop.
int TextureCache::BucketFor(float pixelWidth) {
    for (int step = 0;; ++step) {
        int bucket = static_cast<int>(std::ceil(kSmallestBucket * std::exp2(double(step) / kStepsPerDoubling)));
        if (bucket >= pixelWidth || bucket >= kLargestBucket) return std::min(bucket, kLargestBucket);
    }
}

namespace {

// An opaque picture drawn without blending is a copy instead of a blend per pixel: for the full-screen
// backgrounds, most of a software frame. A picture opaque only inside its edges still hides what lies
// beneath its middle, where a repaint need not paint.
SDL_Rect OpaqueTexelsOf(SDL_Surface* surface) {
    const SDL_PixelFormat& format = *surface->format;
    if (!format.Amask) return {0, 0, surface->w, surface->h};
    if (format.BytesPerPixel == 4 && format.Amask >> format.Ashift == 0xff) {
        // A raster is read where it is: a converted copy would be a second picture, however briefly.
        SDL_LockSurface(surface);
        SDL_Rect opaque = OpaqueTexels(surface);
        SDL_UnlockSurface(surface);
        return opaque;
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return {};
    SDL_LockSurface(argb);
    SDL_Rect opaque = OpaqueTexels(argb);
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return opaque;
}

// The proportions an SVG declares on its root element: width and height, else its viewBox; 0 when
// neither is there.
float SvgAspect(const std::string& svg) {
    std::size_t open = svg.find("<svg");
    if (open == std::string::npos) return 0;
    std::string root = svg.substr(open, svg.find('>', open) - open);
    auto attribute = [&](const char* name) -> std::string {
        // The leading space keeps "width" from matching inside "stroke-width". An attribute
        // written without a space before it or without double quotes counts as not declared.
        std::string key = std::string(" ") + name + "=\"";
        std::size_t at = root.find(key);
        if (at == std::string::npos) return {};
        at += key.size();
        return root.substr(at, root.find('"', at) - at);
    };
    // strtof stops at a unit, so "24px" reads as 24, and a missing attribute reads as 0, which
    // sized rejects.
    float w = std::strtof(attribute("width").c_str(), nullptr), h = std::strtof(attribute("height").c_str(), nullptr);
    auto sized = [](float a, float b) { return a > 0 && b > 0 && std::isfinite(a / b) && a / b > 0; };
    if (sized(w, h)) return w / h;
    float x = 0, y = 0;
    std::istringstream box(attribute("viewBox"));
    // The last two numbers of the viewBox are its size: "0 0 24 12" gives 2.
    if (box >> x >> y >> w >> h && sized(w, h)) return w / h;
    return 0;
}

// How many numbers (coordinates, sizes) an SVG's text holds: a bound on its points and shapes.
int CountNumbers(const std::string& svg) {
    int numbers = 0;
    bool inNumber = false;
    for (char c : svg) {
        bool digit = c >= '0' && c <= '9';
        if (digit && !inNumber) ++numbers;
        // A point continues a number but does not start one, so "10.5,3" counts as two. Digits in
        // names and colours are counted as well.
        inNumber = digit || (inNumber && c == '.');
    }
    return numbers;
}

}  // namespace

SpriteTexture TextureCache::Upload(SDL_Surface* surface) {
    SpriteTexture out;
    out.opaqueTexels = OpaqueTexelsOf(surface);
    out.opaque = out.opaqueTexels.w == surface->w && out.opaqueTexels.h == surface->h;
    out.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    out.width = surface->w;
    out.height = surface->h;
    SDL_FreeSurface(surface);
    if (out.texture) {
        SDL_SetTextureBlendMode(out.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(out.texture, SDL_ScaleModeLinear);
    }
    return out;
}

// An SVG takes precedence over a PNG of the same name. A picture that is refused or not found goes
// into missing_, so it is logged once and the disk is not searched again.
TextureCache::Source* TextureCache::Find(const std::string& sprite) {
    if (auto it = sources_.find(sprite); it != sources_.end()) return &it->second;
    if (missing_.count(sprite)) return nullptr;
    std::filesystem::path svg = assets_ / (sprite + ".svg");
    std::filesystem::path png = assets_ / (sprite + ".png");
    Source source;
    std::error_code noSize;
    // The size is checked before reading. When there is no SVG, file_size sets the error code and
    // the search goes on to the PNG.
    if (std::uintmax_t size = std::filesystem::file_size(svg, noSize); !noSize && size > kMaxSvgBytes) {
        Log::Error("render", "picture {} refused: {} bytes, more than {}", sprite, size, kMaxSvgBytes);
        missing_.insert(sprite);
        return nullptr;
    }
    if (std::ifstream in{svg, std::ios::binary}) {
        std::ostringstream bytes;
        bytes << in.rdbuf();
        source.svg = true;
        source.bytes = bytes.str();
        if (int numbers = CountNumbers(source.bytes); numbers > kMaxSvgNumbers) {
            Log::Error("render", "picture {} refused: {} numbers, more than {} can be drawn in time", sprite,
                       numbers, kMaxSvgNumbers);
            missing_.insert(sprite);
            return nullptr;
        }
        source.aspect = SvgAspect(source.bytes);
    } else if (SDL_Surface* bitmap = IMG_Load(png.string().c_str())) {
        source.fixed = Upload(bitmap);
        if (source.fixed.height > 0) source.aspect = float(source.fixed.width) / float(source.fixed.height);
    } else {
        Log::Error("render", "picture {} not found under {}", sprite, assets_.string());
        missing_.insert(sprite);
        return nullptr;
    }
    return &sources_.emplace(sprite, std::move(source)).first->second;
}

const SpriteTexture* TextureCache::Get(const std::string& sprite, float pixelWidth) {
    const Source* source = Find(sprite);
    if (!source) return nullptr;
    if (!source->svg) return source->fixed.texture ? &source->fixed : nullptr;
    // For a width of 37.6, exact sizes rasterise at 38 and buckets at 39. The height of 0 passed
    // on lets it follow from the picture's proportions.
    int bucket = exactSizes_ ? std::clamp(static_cast<int>(std::lround(pixelWidth)), 1, kLargestBucket)
                             : BucketFor(pixelWidth);
    return Raster(sprite, *source, bucket, 0);
}

float TextureCache::Aspect(const std::string& sprite) {
    Source* source = Find(sprite);
    if (!source) return 0;
    if (source->aspect <= 0) {
        // No declared size: take it from a raster.
        const SpriteTexture* raster = Raster(sprite, *source, 256, 0);
        // Raster erases the source when rasterising fails, which would leave the earlier pointer
        // dangling, so it is looked up again before the result is stored.
        source = Find(sprite);
        if (!raster || !source || raster->height <= 0) return 0;
        source->aspect = float(raster->width) / float(raster->height);
    }
    return source->aspect;
}

const SpriteTexture* TextureCache::GetSized(const std::string& sprite, int width, int height) {
    const Source* source = Find(sprite);
    if (!source) return nullptr;
    if (!source->svg) return source->fixed.texture ? &source->fixed : nullptr;
    return Raster(sprite, *source, std::clamp(width, 1, kLargestBucket), std::clamp(height, 1, kLargestBucket));
}

const SpriteTexture* TextureCache::Raster(const std::string& sprite, const Source& source, int width, int height) {
    auto key = std::make_tuple(sprite, width, height);
    if (auto it = rasters_.find(key); it != rasters_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture ? &it->second : nullptr;
    }
    // The size it will have, known before rasterising from the proportions the SVG declares.
    double expectedHeight = height > 0 ? height : source.aspect > 0 ? std::round(width / source.aspect) : 0;
    if (expectedHeight > kLargestBucket || width * expectedHeight > double(kMaxRasterPixels)) {
        if (refused_.insert(sprite).second)
            Log::Error("render", "picture {} refused at {}x{:.0f} pixels: larger than {} pixels", sprite,
                       width, expectedHeight, kMaxRasterPixels);
        rasters_.emplace(key, SpriteTexture{});
        return nullptr;
    }
    if (expectedHeight > 0)
        FreeIdle(static_cast<std::size_t>(width) * static_cast<std::size_t>(expectedHeight) * 4);
    // Fitted inside a bounded box, so a picture whose proportions were not declared stays bounded too.
    int boundHeight = static_cast<int>(std::min<std::int64_t>(kLargestBucket, kMaxRasterPixels / width));
    SDL_RWops* rw = SDL_RWFromConstMem(source.bytes.data(), static_cast<int>(source.bytes.size()));
    SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, width, boundHeight) : nullptr;
    if (rw) SDL_RWclose(rw);
    ++rasterCount_;
    if (surface && height > 0 && surface->h != height) {
        SDL_Surface* stretched = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, surface->format->format);
        if (stretched && SDL_SoftStretchLinear(surface, nullptr, stretched, nullptr) == 0) {
            SDL_FreeSurface(surface);
            surface = stretched;
        } else if (stretched) {
            SDL_FreeSurface(stretched);
        }
    }
    if (!surface) {
        Log::Error("render", "picture {} could not be rasterised: {}", sprite, SDL_GetError());
        missing_.insert(sprite);
        sources_.erase(sprite);
        return nullptr;
    }
    auto& stored = rasters_.emplace(key, Upload(surface)).first->second;
    stored.lastUsed = frame_;
    bytes_ += std::size_t(stored.width) * std::size_t(stored.height) * 4;
    return stored.texture ? &stored : nullptr;
}

void TextureCache::EndFrame() {
    ++frame_;
    FreeIdle(0);
}

void TextureCache::FreeIdle(std::size_t incoming) {
    if (bytes_ + incoming <= budget_) return;
    std::vector<decltype(rasters_)::iterator> idle;
    for (auto it = rasters_.begin(); it != rasters_.end(); ++it)
        if (frame_ - it->second.lastUsed > kKeepFrames) idle.push_back(it);
    std::sort(idle.begin(), idle.end(), [](auto a, auto b) { return a->second.lastUsed < b->second.lastUsed; });
    for (auto it : idle) {
        if (bytes_ + incoming <= budget_) break;
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        bytes_ -= std::size_t(it->second.width) * std::size_t(it->second.height) * 4;
        rasters_.erase(it);
    }
}

}  // namespace torvane
