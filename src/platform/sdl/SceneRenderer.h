// Draws a World with an SDL_Renderer. The tree is walked depth first from the root, children after
// their parent and siblings in order, so a later sibling covers an earlier one; an inactive object
// hides its whole subtree. Drawn: SpriteRenderer (centred on the object, sized in its local units),
// Image (its picture stretched over, or fitted inside, its RectTransform rectangle; a plain rectangle
// of its colour when made as a fill, nothing when it has no picture), RawImage (a video's frame, the
// same way) and Text / TextRenderer; an Image or Text with the grey material is drawn in greys. World
// positions and scales go through the world's OrthoCamera to pixels; SDL's y grows downward, the
// camera's upward.
//
// The frame is kept between renders and only the regions where the drawing commands changed are
// painted again (see Damage.h). During a move that is a row of cards instead of the whole screen,
// which is what a fill-bound GPU pays for. The frame is kept either on the output itself, when its
// presenter keeps the pixels between presents, or in a texture that is then copied whole to the output;
// a renderer without render targets paints every frame whole. A damaged region wholly under an opaque
// drawing (a backdrop, the board) is painted from that drawing up, since nothing beneath it shows.
//
// Rendering only reads the scene, except that each canvas is laid out before its tree is drawn, so a
// headless world that lays out only on demand still draws where its elements are.
#pragma once

#include "engine/Renderers.h"
#include "platform/sdl/DrawCommand.h"
#include "platform/sdl/GreyTextures.h"

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace torvane {

class Image;
class RawImage;
class StreamingTextures;
class Node;
class OrthoCamera;
class Text;
class TextPainter;
class TextureCache;
class World;

class SceneRenderer {
  public:
    SceneRenderer(SDL_Renderer* renderer, TextureCache& textures, TextPainter& texts);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    enum class FrameKeeping {
        None,     // every frame is painted whole onto the output
        Texture,  // damage is painted in a texture, which is then copied whole to the output
        Output,   // the output keeps its pixels between presents: damage is painted on it directly
    };

    Color background{0, 0, 0, 1};

    // Draws the world. True when the output now holds a new frame, to be presented by the caller;
    // false when nothing changed since the last render (the output is then left as it is), unless
    // `always` asks for the frame to be put on the output anyway (an exposed window, a screenshot).
    bool Render(World& world, bool always = false);
    // The output regions holding new pixels after the last render: what a presenter must show.
    const std::vector<SDL_Rect>& Changed() const { return changed_; }

    void SetFrameKeeping(FrameKeeping keeping);
    FrameKeeping Keeping() const { return keeping_; }
    // The kept frame is no longer valid (its pixels were lost): paint the next one whole.
    void Invalidate() { keptValid_ = false; }
    // Output pixels painted by the last render (each damaged region counts once).
    std::int64_t RepaintedPixels() const { return repaintedPixels_; }
    // Drawing commands executed by the last render (a command drawn in two regions counts twice).
    int DrawnCommands() const { return drawnCommands_; }
    // Width and height of the texture the frame is kept in (0 x 0 without one).
    SDL_Point KeptTextureSize() const { return {textureWidth_, textureHeight_}; }

  private:
    struct Mapping {
        const OrthoCamera* camera;
        float scaleX, scaleY;  // output pixels per camera pixel (high-DPI outputs)
        float outputHeight;
        float pixelsPerUnit;  // output pixels per world unit, vertically
    };

    void CollectNode(Node& node, const Mapping& map);
    void CollectSprite(const SpriteRenderer& sprite, Node& node, const Mapping& map);
    void CollectImage(Image& image, Node& node, const Mapping& map);
    void CollectText(Text& text, Node& node, const Mapping& map);
    void CollectRawImage(RawImage& image, Node& node, const Mapping& map);
    void CollectWorldText(const TextRenderer& text, Node& node, const Mapping& map);
    void CollectPicture(const void* source, const std::string& sprite, SDL_FRect box, Color color,
                        bool preserveAspect, bool flipX, bool flipY, bool grey = false);
    // The command drawn with the grey material: its texture and colour as luminance.
    void MakeGrey(DrawCommand& command);
    static SDL_FRect ToScreen(float minX, float minY, float maxX, float maxY, const Mapping& map);

    bool KeepTextureOfSize(int width, int height);
    void Paint(const SDL_Rect* region);
    void ReleaseKept();

    SDL_Renderer* renderer_;
    TextureCache& textures_;
    TextPainter& texts_;
    std::unique_ptr<StreamingTextures> streams_;
    GreyTextures grey_;
    std::vector<DrawCommand> frame_;  // being collected
    std::vector<DrawCommand> shown_;  // what the kept frame shows
    std::vector<SDL_Rect> changed_;
    SDL_Color paintedBackground_{};
    SDL_Texture* kept_ = nullptr;
    int keptWidth_ = 0, keptHeight_ = 0;  // of the kept frame, on the output or in `kept_`
    int textureWidth_ = 0, textureHeight_ = 0;  // of `kept_`, which may be larger than the frame
    bool keptValid_ = false;
    FrameKeeping keeping_ = FrameKeeping::Texture;
    std::int64_t repaintedPixels_ = 0;
    int drawnCommands_ = 0;
};

}  // namespace torvane
