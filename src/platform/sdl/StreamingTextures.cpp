/*
 * Keeps one streaming texture per image address and copies pixels into it when the image's size or
 * revision has changed. Get marks an entry as used; EndFrame frees the unmarked ones and clears
 * the marks, so it has to run once after a frame's drawing. The renderer must outlive this object,
 * whose destructor frees the remaining textures.
 */
#include "platform/sdl/StreamingTextures.h"

#include "engine/Log.h"
#include "engine/ui/RawImage.h"

namespace torvane {

StreamingTextures::~StreamingTextures() {
    for (auto& [image, entry] : entries_) SDL_DestroyTexture(entry.texture);
}

SDL_Texture* StreamingTextures::Get(const RawImage& image) {
    if (!image.Pixels() || image.Width() <= 0 || image.Height() <= 0) return nullptr;
    Entry& entry = entries_[&image];
    entry.used = true;
    if (entry.texture && (entry.width != image.Width() || entry.height != image.Height())) {
        SDL_DestroyTexture(entry.texture);
        entry.texture = nullptr;
    }
    if (!entry.texture) {
        entry.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                          image.Width(), image.Height());
        if (!entry.texture) {
            if (!failureLogged_) Log::Error("render", "no streaming texture for a video: {}", SDL_GetError());
            failureLogged_ = true;
            return nullptr;
        }
        entry.width = image.Width();
        entry.height = image.Height();
        // One less than the current revision cannot equal it, so the check below fills the new
        // texture at once.
        entry.revision = image.Revision() - 1;  // filled below
    }
    if (entry.revision != image.Revision()) {
        // The pitch assumes tightly packed rows of four bytes per pixel.
        SDL_UpdateTexture(entry.texture, nullptr, image.Pixels(), image.Width() * 4);
        entry.revision = image.Revision();
    }
    return entry.texture;
}

void StreamingTextures::EndFrame() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (!it->second.used) {
            SDL_DestroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            it->second.used = false;
            ++it;
        }
    }
}

}  // namespace torvane
