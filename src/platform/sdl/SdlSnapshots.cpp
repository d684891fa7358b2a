/*
 * Draws a world into an off-screen 32-bit surface, copies it into a plain array of RGB bytes, and
 * writes such arrays as PNG files. RenderCamera builds a renderer and its caches for one call and
 * tears them down again, so no cached texture outlives the call. Both methods report failure
 * through the log and their return value.
 */
#include "platform/sdl/SdlSnapshots.h"

#include "engine/Log.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/TextPainter.h"
#include "platform/sdl/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <memory>

namespace torvane {

std::optional<Texture> SdlSnapshots::RenderCamera(World& world, int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Error("render", "snapshot of {}x{} pixels: nothing to draw", width, height);
        return std::nullopt;
    }
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
    if (!renderer) {
        Log::Error("render", "snapshot of {}x{} pixels: no renderer: {}", width, height, SDL_GetError());
        if (target) SDL_FreeSurface(target);
        return std::nullopt;
    }
    // Declared outside the inner block, so that the caches and the painter, whose destructors free
    // textures of this renderer, are gone before SDL_DestroyRenderer runs.
    std::optional<Texture> out;
    {
        TextureCache textures(renderer, assets_);
        textures.SetExactSizes(true);
        TextPainter texts(renderer);
        SceneRenderer scene(renderer, textures, texts);
        scene.SetFrameKeeping(SceneRenderer::FrameKeeping::None);
        scene.Render(world, true);
        SDL_LockSurface(target);
        Texture texture{width, height,
                        std::vector<std::uint8_t>(std::size_t(width) * std::size_t(height) * 3)};
        for (int y = 0; y < height; ++y) {
            // Rows are found by the pitch, in bytes, because SDL may pad a row beyond width * 4.
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(target->pixels) +
                                                              y * target->pitch);
            std::uint8_t* out_row = texture.rgb.data() + std::size_t(y) * std::size_t(width) * 3;
            for (int x = 0; x < width; ++x) {
                // A pixel is one 0xAARRGGBB value: 0xFF336699 is stored as 0x33, 0x66, 0x99 and
                // its alpha is dropped.
                out_row[x * 3] = static_cast<std::uint8_t>(row[x] >> 16);
                out_row[x * 3 + 1] = static_cast<std::uint8_t>(row[x] >> 8);
                out_row[x * 3 + 2] = static_cast<std::uint8_t>(row[x]);
            }
        }
        SDL_UnlockSurface(target);
        out = std::move(texture);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
    return out;
}

bool SdlSnapshots::SavePng(const Texture& texture, const std::string& path) {
    if (texture.IsEmpty() ||
        texture.rgb.size() < std::size_t(texture.width) * std::size_t(texture.height) * 3) {
        Log::Error("render", "{}: no picture to write", path);
        return false;
    }
    // The surface borrows the texture's bytes without copying them, so SDL_FreeSurface leaves them
    // alone. Rows are packed, hence the pitch of width * 3.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(texture.rgb.data()), texture.width,
                                           texture.height, 24, texture.width * 3, SDL_PIXELFORMAT_RGB24);
    if (!surface) {
        Log::Error("render", "{}: {}", path, SDL_GetError());
        return false;
    }
    bool written = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!written) Log::Error("render", "{} not written: {}", path, IMG_GetError());
    SDL_FreeSurface(surface);
    return written;
}

}  // namespace torvane
