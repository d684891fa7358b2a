/*
 * Keeps one luminance copy per source texture and hands it out while a frame is collected. For
 * looks the source up in a map, has Make build the copy on the first request, and stamps the entry
 * with the current frame number. EndFrame advances that number and destroys copies gone unused, so
 * it belongs once per frame, after the calls to For. The map owns the grey textures, while the
 * sources stay with their callers.
 */
#include "platform/sdl/GreyTextures.h"

#include "engine/Log.h"

#include <vector>

namespace torvane {
namespace {

// The integer weights sum to 1000 and the added 500 rounds to nearest: pure red gives (299 * 255 +
// 500) / 1000 = 76, and white gives 255, so the result fits a Uint8.
Uint8 Luminance(Uint8 r, Uint8 g, Uint8 b) {
    return static_cast<Uint8>((299u * r + 587u * g + 114u * b + 500u) / 1000u);
}

}  // namespace

GreyTextures::~GreyTextures() {
    for (auto& [source, entry] : entries_)
        if (entry.grey) SDL_DestroyTexture(entry.grey);
}

SDL_Color GreyTextures::Grey(SDL_Color color) {
    Uint8 y = Luminance(color.r, color.g, color.b);
    return {y, y, y, color.a};
}

SDL_Texture* GreyTextures::For(SDL_Texture* source) {
    if (!source) return nullptr;
    auto it = entries_.find(source);
    // A failed Make is stored as a null entry, so the copy is not tried again on each draw while
    // the entry lives.
    if (it == entries_.end()) it = entries_.emplace(source, Entry{Make(source), 0}).first;
    it->second.lastUsed = frame_;
    return it->second.grey ? it->second.grey : source;
}

SDL_Texture* GreyTextures::Make(SDL_Texture* source) {
    int w = 0, h = 0;
    Uint32 format = 0;
    if (SDL_QueryTexture(source, &format, nullptr, &w, &h) != 0 || w <= 0 || h <= 0) return nullptr;
    SDL_Texture* target =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    std::vector<Uint32> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    bool read = false;
    if (target) {
        // The source's tint and blend are shared with its other draws: copy it plain, then restore.
        Uint8 r = 255, g = 255, b = 255, a = 255;
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        SDL_GetTextureColorMod(source, &r, &g, &b);
        SDL_GetTextureAlphaMod(source, &a);
        SDL_GetTextureBlendMode(source, &blend);
        SDL_SetTextureColorMod(source, 255, 255, 255);
        SDL_SetTextureAlphaMod(source, 255);
        // With blending off the source's alpha reaches the target unchanged, instead of being
        // mixed with the new target's undefined contents.
        SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
        SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
        SDL_SetRenderTarget(renderer_, target);
        SDL_RenderCopy(renderer_, source, nullptr, nullptr);
        // Reads from the current target, so it has to come before the previous one is restored.
        read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4) == 0;
        SDL_SetRenderTarget(renderer_, previous);
        SDL_SetTextureColorMod(source, r, g, b);
        SDL_SetTextureAlphaMod(source, a);
        SDL_SetTextureBlendMode(source, blend);
        SDL_DestroyTexture(target);
    }
    SDL_Texture* grey =
        read ? SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h)
             : nullptr;
    if (!grey) {
        if (!failed_) Log::Error("render", "no grey copy of a {}x{} texture: {}", w, h, SDL_GetError());
        failed_ = true;
        return nullptr;
    }
    for (Uint32& p : pixels) {
        Uint8 y = Luminance(static_cast<Uint8>(p >> 16), static_cast<Uint8>(p >> 8), static_cast<Uint8>(p));
        p = (p & 0xff000000u) | (Uint32(y) << 16) | (Uint32(y) << 8) | y;
    }
    SDL_UpdateTexture(grey, nullptr, pixels.data(), w * 4);
    SDL_SetTextureBlendMode(grey, SDL_BLENDMODE_BLEND);
    SDL_ScaleMode scale = SDL_ScaleModeLinear;
    SDL_GetTextureScaleMode(source, &scale);
    SDL_SetTextureScaleMode(grey, scale);
    return grey;
}

void GreyTextures::EndFrame() {
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        // A copy last used in frame 5 survives the ends of frames 5 and 6 (differences 1 and 2)
        // and is destroyed at the end of frame 7 (difference 3).
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            if (it->second.grey) SDL_DestroyTexture(it->second.grey);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace torvane
