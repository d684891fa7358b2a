// Pictures of the scene and their files: what a world's camera sees, rendered at a chosen size, and a
// picture written as a PNG file.
#pragma once

#include "engine/Texture.h"

#include <optional>
#include <string>

namespace torvane {

class World;

class Snapshots {
  public:
    virtual ~Snapshots() = default;
    // The world as its camera shows it, scaled to `width` x `height` pixels; nothing when it fails.
    virtual std::optional<Texture> RenderCamera(World& world, int width, int height) = 0;
    // Creates the file or replaces its whole content; false (logged) when it fails.
    virtual bool SavePng(const Texture& texture, const std::string& path) = 0;
};

}  // namespace torvane
