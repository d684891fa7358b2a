// Snapshots drawn by SDL's software renderer on a surface of their own, with their own picture and
// text caches, so a snapshot needs no window and leaves the window's frame untouched. PNG files are
// written by SDL_image.
#pragma once

#include "platform/Snapshots.h"

#include <filesystem>

namespace torvane {

class SdlSnapshots : public Snapshots {
  public:
    explicit SdlSnapshots(std::filesystem::path assetsFolder) : assets_(std::move(assetsFolder)) {}

    std::optional<Texture> RenderCamera(World& world, int width, int height) override;
    bool SavePng(const Texture& texture, const std::string& path) override;

  private:
    std::filesystem::path assets_;
};

}  // namespace torvane
