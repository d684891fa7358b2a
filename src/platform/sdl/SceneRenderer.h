// Draws a World with an SDL_Renderer. The tree is walked depth first from the root, children after
// their parent and siblings in order, so a later sibling covers an earlier one; an inactive object
// hides its whole subtree. Drawn: SpriteRenderer (centred on the object, sized in its local units),
// Image (its picture stretched over, or fitted inside, its RectTransform rectangle; a plain rectangle
// of its colour without a picture) and Text / TextRenderer. World positions and scales go through
// the world's OrthoCamera to pixels; SDL's y grows downward, the camera's upward.
//
// Rendering only reads the scene, except that each canvas is laid out before its tree is drawn, so a
// headless world that lays out only on demand still draws where its elements are.
#pragma once

#include "engine/Renderers.h"

#include <SDL.h>

namespace torvane {

class Image;
class Node;
class OrthoCamera;
class Text;
class TextPainter;
class TextureCache;
class World;

class SceneRenderer {
  public:
    SceneRenderer(SDL_Renderer* renderer, TextureCache& textures, TextPainter& texts);

    Color background{0, 0, 0, 1};

    // Clears to `background` and draws the world; presenting is the caller's.
    void Render(World& world);

  private:
    struct Mapping {
        const OrthoCamera* camera;
        float scaleX, scaleY;  // output pixels per camera pixel (high-DPI outputs)
        float outputHeight;
        float pixelsPerUnit;  // output pixels per world unit, vertically
    };

    void DrawNode(Node& node, const Mapping& map);
    void DrawSprite(const SpriteRenderer& sprite, Node& node, const Mapping& map);
    void DrawImage(Image& image, Node& node, const Mapping& map);
    void DrawText(Text& text, Node& node, const Mapping& map);
    void DrawWorldText(const TextRenderer& text, Node& node, const Mapping& map);
    void DrawPicture(const std::string& sprite, SDL_FRect box, Color color, bool preserveAspect, bool flipX,
                     bool flipY);
    static SDL_FRect ToScreen(float minX, float minY, float maxX, float maxY, const Mapping& map);

    SDL_Renderer* renderer_;
    TextureCache& textures_;
    TextPainter& texts_;
};

}  // namespace torvane
