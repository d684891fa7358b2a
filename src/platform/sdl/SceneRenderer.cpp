/*
 * Turns the node tree into an ordered list of draw commands and paints what changed. Render
 * collects the commands into frame_, compares them with shown_, the list of the frame before, and
 * hands the differing regions to Paint; without frame keeping it paints the whole screen. Paint
 * reads shown_, so the lists must be swapped after the comparison and before painting. keptValid_
 * says whether the last picture can be built upon; a new size, background or keeping mode clears
 * it.
 */
#include "platform/sdl/SceneRenderer.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/sdl/Damage.h"
#include "platform/sdl/Occlusion.h"
#include "platform/sdl/StreamingTextures.h"
#include "platform/sdl/TextPainter.h"
#include "platform/sdl/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace torvane {
namespace {

// Clamped first, so out-of-range colours cannot wrap around in the byte; 0.5 gives 127.5 and
// rounds to 128.
Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

SDL_Color ToSdl(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, TextureCache& textures, TextPainter& texts)
    : renderer_(renderer),
      textures_(textures),
      texts_(texts),
      streams_(std::make_unique<StreamingTextures>(renderer)),
      grey_(renderer) {}

// The kept texture belongs to the SDL renderer, so this object has to be destroyed before that
// renderer is.
SceneRenderer::~SceneRenderer() { ReleaseKept(); }

void SceneRenderer::SetFrameKeeping(FrameKeeping keeping) {
    // This also clears keptValid_, so the first frame in the new mode is painted whole.
    ReleaseKept();
    keeping_ = keeping;
}

void SceneRenderer::ReleaseKept() {
    if (kept_) SDL_DestroyTexture(kept_);
    kept_ = nullptr;
    textureWidth_ = textureHeight_ = 0;
    keptWidth_ = keptHeight_ = 0;
    keptValid_ = false;
}

namespace {

// The kept texture grows in steps of this many pixels, so a window resized pixel by pixel makes few.
constexpr int kTextureStep = 256;

int GrownTo(int needed, int limit) {
    // 800 pixels grow to 1024; with a limit of 1000 they grow to 1000. A limit of 0 sets no bound,
    // and a need beyond the limit is returned unchanged, leaving the texture's creation to succeed
    // or fail.
    int grown = (needed + kTextureStep - 1) / kTextureStep * kTextureStep;
    return limit > 0 ? std::max(needed, std::min(grown, limit)) : grown;
}

}  // namespace

// A texture at least this big. The largest one made is kept and drawn into at its top left: a GL
// driver does not give a freed texture's memory back, so one per window size would grow for ever.
bool SceneRenderer::KeepTextureOfSize(int width, int height) {
    if (kept_ && textureWidth_ >= width && textureHeight_ >= height) return true;
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) != 0 || !(info.flags & SDL_RENDERER_TARGETTEXTURE)) return false;
    // Taken before ReleaseKept zeroes the old size, so neither side shrinks: a 1024x768 texture
    // asked for 800x1000 becomes 1024x1024.
    int w = std::max(textureWidth_, GrownTo(width, info.max_texture_width));
    int h = std::max(textureHeight_, GrownTo(height, info.max_texture_height));
    ReleaseKept();
    kept_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!kept_) {
        Log::Error("render", "no {}x{} texture to keep the frame in ({}); painting every frame whole", w, h,
                   SDL_GetError());
        keeping_ = FrameKeeping::None;
        return false;
    }
    // Copying the kept frame to the screen must replace what is there, whatever alpha the frame
    // holds.
    SDL_SetTextureBlendMode(kept_, SDL_BLENDMODE_NONE);
    textureWidth_ = w, textureHeight_ = h;
    return true;
}

// Returns false when nothing changed and nothing was drawn; `always` forces the output to be
// filled even then.
bool SceneRenderer::Render(World& world, bool always) {
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    const OrthoCamera& camera = world.Camera();
    // The scales turn camera screen units into output pixels: an output 1920 wide over a camera
    // screen of 960 gives 2. A camera without a size gets 1 instead of a division by zero.
    Mapping map{&camera, camera.ScreenWidth() > 0 ? outW / camera.ScreenWidth() : 1,
                camera.ScreenHeight() > 0 ? outH / camera.ScreenHeight() : 1, static_cast<float>(outH), 0};
    map.pixelsPerUnit = camera.PixelsPerUnit() * map.scaleY;

    frame_.clear();
    CollectNode(world.Root(), map);
    // The caches end their frame after collecting, so the textures this frame's commands asked for
    // count towards it.
    texts_.EndFrame();
    textures_.EndFrame();
    streams_->EndFrame();
    grey_.EndFrame();
    const SDL_Rect screen{0, 0, outW, outH};
    changed_.clear();
    repaintedPixels_ = 0;
    drawnCommands_ = 0;

    // Falling back is lasting: later frames are painted whole until SetFrameKeeping is called
    // again.
    if (keeping_ == FrameKeeping::Texture && !KeepTextureOfSize(outW, outH)) keeping_ = FrameKeeping::None;
    if (keptWidth_ != outW || keptHeight_ != outH) {
        keptWidth_ = outW, keptHeight_ = outH;  // the kept frame is of another size
        keptValid_ = false;
    }
    SDL_Color bg = ToSdl(background);
    // The background is no command, so FindDamage cannot see it change; the whole screen has to be
    // repainted. SDL_Color is four bytes without padding, which makes memcmp exact.
    if (std::memcmp(&bg, &paintedBackground_, sizeof bg) != 0) keptValid_ = false;
    paintedBackground_ = bg;
    if (keeping_ == FrameKeeping::None) {
        std::swap(shown_, frame_);
        Paint(nullptr);
        repaintedPixels_ = std::int64_t(outW) * outH;
        changed_.push_back(screen);
        return true;
    }

    std::vector<SDL_Rect> damage = keptValid_ ? FindDamage(shown_, frame_, screen) : std::vector<SDL_Rect>{screen};
    // Swapping keeps the storage of both lists; the old commands left in frame_ are cleared by the
    // next Render.
    std::swap(shown_, frame_);
    keptValid_ = true;
    if (damage.empty() && !always) return false;

    // Without a kept texture the regions are painted straight onto the current target, which must
    // then still hold the previous frame.
    if (kept_) SDL_SetRenderTarget(renderer_, kept_);
    for (const SDL_Rect& region : damage) {
        // Each region gets a pass of its own, so a command that spans two regions is drawn twice,
        // clipped each time.
        SDL_RenderSetClipRect(renderer_, &region);
        Paint(&region);
        repaintedPixels_ += std::int64_t(region.w) * region.h;
    }
    // Lifted so that the clip does not cut off what is drawn next.
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (kept_) {
        SDL_SetRenderTarget(renderer_, nullptr);
        // The texture may be larger than the frame, so just its top left part, at the output's
        // size, is copied.
        SDL_RenderCopy(renderer_, kept_, &screen, nullptr);
        changed_.push_back(screen);
    } else {
        // An unchanged frame that is forced by `always` has no damage, yet still reports the whole
        // screen.
        changed_ = always ? std::vector<SDL_Rect>{screen} : std::move(damage);
    }
    return true;
}

// Paints the shown commands over the background, inside `region` only when one is given. A region
// wholly covered by a command is painted from that command up: nothing beneath it can show, and that
// command is copied without blending, which puts the same opaque pixels there for less work.
void SceneRenderer::Paint(const SDL_Rect* region) {
    // The search runs from the topmost command down and stops at the first that covers the region,
    // which leaves the fewest commands to draw.
    std::size_t first = 0;
    bool covered = false;
    if (region)
        for (std::size_t i = shown_.size(); i-- > 0 && !covered;) {
            SDL_Rect inside;
            // The region is covered when cutting it with `covers` leaves it whole: covers of
            // 200x300 at (10, 10) contain a 40x40 region at (50, 50), but not one at (0, 0).
            covered = SDL_IntersectRect(&shown_[i].covers, region, &inside) && SDL_RectEquals(&inside, region);
            if (covered) first = i;
        }
    if (!covered) {
        // A background that is not opaque must still replace the old pixels of the region, not mix
        // with them.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_Color bg = ToSdl(background);
        SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, bg.a);
        if (region) SDL_RenderFillRect(renderer_, region);  // clearing would ignore the clip
        else SDL_RenderClear(renderer_);
    }
    for (std::size_t i = first; i < shown_.size(); ++i) {
        const DrawCommand& command = shown_[i];
        if (region) {
            // The bounds are rounded outward, so this may keep a command that adds nothing here,
            // but skips none that touches the region.
            SDL_Rect bounds = command.Bounds();
            if (!SDL_HasIntersection(&bounds, region)) continue;
        }
        if (covered && i == first && command.blend != SDL_BLENDMODE_NONE) {
            // Changed on a copy, because the next frame is compared with shown_ as it was
            // collected.
            DrawCommand copy = command;
            copy.blend = SDL_BLENDMODE_NONE;
            copy.Execute(renderer_);
        } else {
            command.Execute(renderer_);
        }
        ++drawnCommands_;
    }
}

// Flips y: with an output 1080 high and a scale of 1, screen heights 100 to 300 become 780 to 980.
// A negative width or height still gives a positive box, so callers pass mirroring on separately.
SDL_FRect SceneRenderer::ToScreen(float minX, float minY, float maxX, float maxY, const Mapping& map) {
    Vec2 a = map.camera->WorldToScreen({minX, minY, 0});
    Vec2 b = map.camera->WorldToScreen({maxX, maxY, 0});
    float left = a.x * map.scaleX, right = b.x * map.scaleX;
    float top = map.outputHeight - b.y * map.scaleY, bottom = map.outputHeight - a.y * map.scaleY;
    return {std::min(left, right), std::min(top, bottom), std::abs(right - left), std::abs(bottom - top)};
}

// Walks depth first, a node's own components before its children, and this order is the drawing
// order: later commands lie on top. An inactive or dying node hides its whole subtree.
void SceneRenderer::CollectNode(Node& node, const Mapping& map) {
    if (!node.ActiveSelf() || node.IsDestroying()) return;
    // The layout runs before the components and children below are asked for their rectangles.
    if (auto* canvas = node.GetComponent<Canvas>()) canvas->Layout();
    for (const auto& component : node.Components()) {
        Component* c = component.get();
        if (!c->Enabled()) continue;
        if (auto* image = dynamic_cast<Image*>(c)) CollectImage(*image, node, map);
        else if (auto* text = dynamic_cast<Text*>(c)) CollectText(*text, node, map);
        else if (auto* sprite = dynamic_cast<SpriteRenderer*>(c)) CollectSprite(*sprite, node, map);
        else if (auto* worldText = dynamic_cast<TextRenderer*>(c)) CollectWorldText(*worldText, node, map);
        else if (auto* raw = dynamic_cast<RawImage*>(c))
            CollectRawImage(*raw, node, map);
    }
    for (const auto& child : node.Children()) CollectNode(*child, map);
}

void SceneRenderer::MakeGrey(DrawCommand& command) {
    // The tint is greyed along with the texture, since a coloured tint would colour the grey copy
    // again. A plain fill has just its tint.
    command.color = GreyTextures::Grey(command.color);
    if (command.texture) command.texture = grey_.For(command.texture);
}

void SceneRenderer::CollectPicture(const void* source, const std::string& sprite, SDL_FRect box, Color color,
                                   bool preserveAspect, bool flipX, bool flipY, bool grey) {
    if (color.a <= 0 || box.w <= 0 || box.h <= 0) return;
    DrawCommand command;
    command.source = source;
    command.color = ToSdl(color);
    if (sprite.empty()) {
        command.box = box;
        command.blend = SDL_BLENDMODE_BLEND;
        if (grey) MakeGrey(command);
        // The test is on the rounded alpha, so 0.999 counts as opaque here: it becomes 255.
        if (command.color.a == 255) command.covers = CoveredPixels(box);
        frame_.push_back(command);
        return;
    }
    // Shrinks the box to the aspect (width over height) around its centre: 200x100 at aspect 1
    // becomes 100x100, moved 50 to the right.
    auto fit = [&](float aspect) {
        float w = std::min(box.w, box.h * aspect), h = w / aspect;
        box = {box.x + (box.w - w) / 2, box.y + (box.h - h) / 2, w, h};
    };
    const SpriteTexture* tex = nullptr;
    if (textures_.ExactSizes()) {
        // The software renderer copies a raster of the drawn size, on whole pixels, instead of
        // stretching one: a fraction of the cost, and the same pixels under any clip. A box within two
        // pixels of the picture's proportions uses its natural raster, others get one of their own.
        float aspect = textures_.Aspect(sprite);
        if (aspect <= 0) return;
        if (preserveAspect) fit(aspect);
        int w = static_cast<int>(std::lround(box.w)), h = static_cast<int>(std::lround(box.h));
        // At aspect 0.7 a width of 140 calls for a height of 200: a box 201 high takes the natural
        // raster, one 210 high gets its own size.
        tex = std::abs(std::lround(w / aspect) - h) <= 2 ? textures_.Get(sprite, static_cast<float>(w))
                                                         : textures_.GetSized(sprite, w, h);
        if (!tex) return;
        // The raster's size replaces the box's, so nothing is stretched: a box 99.6 wide at 10.4
        // with a raster 100 wide starts at 10.2, rounded to 10.
        box = {std::round(box.x + (box.w - tex->width) / 2), std::round(box.y + (box.h - tex->height) / 2),
               static_cast<float>(tex->width), static_cast<float>(tex->height)};
    } else {
        if (preserveAspect) {
            float aspect = textures_.Aspect(sprite);
            if (aspect <= 0) return;
            fit(aspect);
        }
        tex = textures_.Get(sprite, box.w);
        if (!tex) return;
    }
    command.texture = tex->texture;
    command.box = box;
    command.blend = tex->opaque && color.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    command.flip = static_cast<SDL_RendererFlip>((flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0));
    // A drawing without blending writes its whole box. A blended one covers just what its opaque
    // texels reach, and only at full tint alpha; other drawings keep empty covers and never hide
    // anything.
    if (command.blend == SDL_BLENDMODE_NONE)
        command.covers = CoveredPixels(box);
    else if (command.color.a == 255 && !grey)
        command.covers = CoveredPixels(box, tex->width, tex->height, tex->opaqueTexels, command.flip);
    if (grey) MakeGrey(command);
    frame_.push_back(command);
}

void SceneRenderer::CollectSprite(const SpriteRenderer& sprite, Node& node, const Mapping& map) {
    // An empty name would make CollectPicture draw a plain box.
    if (sprite.sprite.empty()) return;
    Vec3 at = node.Position();
    Vec3 scale = node.WorldScale();
    float w = sprite.size.x * scale.x, h = sprite.size.y * scale.y;
    // The position is the centre. A size of 2 with a scale of -1 gives w = -2: the box is still 2
    // wide, and the sign becomes the horizontal flip below.
    SDL_FRect box = ToScreen(at.x - w / 2, at.y - h / 2, at.x + w / 2, at.y + h / 2, map);
    CollectPicture(&sprite, sprite.sprite, box, sprite.color, false, w < 0, h < 0);
}

void SceneRenderer::CollectImage(Image& image, Node& node, const Mapping& map) {
    auto* rect = node.GetComponent<RectTransform>();
    if (!rect) return;
    Rect r = rect->WorldRect();
    SDL_FRect box = ToScreen(r.x, r.y, r.x + r.width, r.y + r.height, map);
    if (image.sprite.empty() && !image.plainFill) return;  // a card without a face shows none
    CollectPicture(&image, image.sprite, box, image.color, image.preserveAspect, r.width < 0, r.height < 0,
                   image.material && image.material->IsGrey());
}

void SceneRenderer::CollectRawImage(RawImage& image, Node& node, const Mapping& map) {
    auto* rect = node.GetComponent<RectTransform>();
    if (!rect || image.color.a <= 0) return;
    SDL_Texture* texture = streams_->Get(image);
    if (!texture) return;
    Rect r = rect->WorldRect();
    SDL_FRect box = ToScreen(r.x, r.y, r.x + r.width, r.y + r.height, map);
    if (image.preserveAspect) {
        float aspect = static_cast<float>(image.Width()) / static_cast<float>(image.Height());
        float w = std::min(box.w, box.h * aspect), h = w / aspect;
        box = {box.x + (box.w - w) / 2, box.y + (box.h - h) / 2, w, h};
    }
    DrawCommand command;
    command.source = &image;
    command.texture = texture;
    command.box = box;
    command.color = ToSdl(image.color);
    // At full tint alpha the picture replaces what lies beneath, even where its own pixels have
    // alpha, so its whole box counts as covering.
    command.blend = image.color.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    // Distinguishes two video frames whose texture, box and tint are the same.
    command.revision = image.Revision();
    if (command.blend == SDL_BLENDMODE_NONE) command.covers = CoveredPixels(box);
    frame_.push_back(command);
}

void SceneRenderer::CollectText(Text& text, Node& node, const Mapping& map) {
    if (text.text.empty()) return;
    const std::string drawn = text.DrawnText();
    auto* rect = node.GetComponent<RectTransform>();
    Vec3 scale = node.WorldScale();
    TextStyle style;
    style.fontSize = text.fontSize;
    // A mirrored node has a negative scale, but its letters still need a positive size: a scale of
    // -1.5 at 40 pixels per unit gives 60.
    style.pixelsPerUnit = std::abs(scale.y) * map.pixelsPerUnit;
    style.alignment = text.alignment;
    style.richText = text.richText;
    style.color = text.color;
    SDL_FRect box;
    if (rect) {
        Rect r = rect->WorldRect();
        box = ToScreen(r.x, r.y, r.x + r.width, r.y + r.height, map);
    } else {
        Vec3 at = node.Position();
        // Without a rectangle the text gets a box of no size at the node's position.
        box = ToScreen(at.x, at.y, at.x, at.y, map);
    }
    DrawCommand command;
    command.source = &text;
    // Prepare completes the command; when it returns false there is nothing to draw.
    if (!texts_.Prepare(drawn, style, box, command)) return;
    if (text.material && text.material->IsGrey()) MakeGrey(command);
    frame_.push_back(command);
}

void SceneRenderer::CollectWorldText(const TextRenderer& text, Node& node, const Mapping& map) {
    if (text.text.empty()) return;
    Vec3 at = node.Position();
    TextStyle style;
    style.fontSize = text.fontSize;
    style.pixelsPerUnit = std::abs(node.WorldScale().y) * map.pixelsPerUnit;
    style.alignment = TextAnchor::MiddleCenter;
    // The box passed below is a single point, so there is no width to wrap lines in.
    style.wrap = false;
    style.color = text.color;
    DrawCommand command;
    command.source = &text;
    if (texts_.Prepare(text.text, style, ToScreen(at.x, at.y, at.x, at.y, map), command)) frame_.push_back(command);
}

}  // namespace torvane
