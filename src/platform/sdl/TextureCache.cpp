#include "platform/sdl/TextureCache.h"

#include "engine/Log.h"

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
constexpr int kStepsPerDoubling = 4;

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, std::filesystem::path assetsFolder)
    : renderer_(renderer), assets_(std::move(assetsFolder)) {}

TextureCache::~TextureCache() {
    for (auto& [key, raster] : rasters_)
        if (raster.texture) SDL_DestroyTexture(raster.texture);
    for (auto& [path, source] : sources_)
        if (source.fixed.texture) SDL_DestroyTexture(source.fixed.texture);
}

int TextureCache::BucketFor(float pixelWidth) {
    for (int step = 0;; ++step) {
        int bucket = static_cast<int>(std::ceil(kSmallestBucket * std::exp2(double(step) / kStepsPerDoubling)));
        if (bucket >= pixelWidth || bucket >= kLargestBucket) return std::min(bucket, kLargestBucket);
    }
}

namespace {

// An opaque picture drawn without blending is a copy instead of a blend per pixel: for the full-screen
// backgrounds, most of a software frame.
bool IsOpaque(SDL_Surface* surface) {
    if (!surface->format->Amask) return true;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return false;
    bool opaque = true;
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h && opaque; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w && opaque; ++x) opaque = (row[x] >> 24) == 0xff;
    }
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
        std::string key = std::string(" ") + name + "=\"";
        std::size_t at = root.find(key);
        if (at == std::string::npos) return {};
        at += key.size();
        return root.substr(at, root.find('"', at) - at);
    };
    float w = std::strtof(attribute("width").c_str(), nullptr), h = std::strtof(attribute("height").c_str(), nullptr);
    if (w > 0 && h > 0) return w / h;
    float x = 0, y = 0;
    std::istringstream box(attribute("viewBox"));
    if (box >> x >> y >> w >> h && w > 0 && h > 0) return w / h;
    return 0;
}

}  // namespace

SpriteTexture TextureCache::Upload(SDL_Surface* surface) {
    SpriteTexture out;
    out.opaque = IsOpaque(surface);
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

TextureCache::Source* TextureCache::Find(const std::string& sprite) {
    if (auto it = sources_.find(sprite); it != sources_.end()) return &it->second;
    if (missing_.count(sprite)) return nullptr;
    std::filesystem::path svg = assets_ / (sprite + ".svg");
    std::filesystem::path png = assets_ / (sprite + ".png");
    Source source;
    if (std::ifstream in{svg, std::ios::binary}) {
        std::ostringstream bytes;
        bytes << in.rdbuf();
        source.svg = true;
        source.bytes = bytes.str();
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
    SDL_RWops* rw = SDL_RWFromConstMem(source.bytes.data(), static_cast<int>(source.bytes.size()));
    SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, width, 0) : nullptr;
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
    if (bytes_ <= budget_) return;
    std::vector<decltype(rasters_)::iterator> idle;
    for (auto it = rasters_.begin(); it != rasters_.end(); ++it)
        if (frame_ - it->second.lastUsed > kKeepFrames) idle.push_back(it);
    std::sort(idle.begin(), idle.end(), [](auto a, auto b) { return a->second.lastUsed < b->second.lastUsed; });
    for (auto it : idle) {
        if (bytes_ <= budget_) break;
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        bytes_ -= std::size_t(it->second.width) * std::size_t(it->second.height) * 4;
        rasters_.erase(it);
    }
}

}  // namespace torvane
