#include "platform/sdl/SceneRenderer.h"

#include "engine/Node.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/sdl/TextPainter.h"
#include "platform/sdl/TextureCache.h"

#include <algorithm>
#include <cmath>

namespace torvane {
namespace {

Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, TextureCache& textures, TextPainter& texts)
    : renderer_(renderer), textures_(textures), texts_(texts) {}

void SceneRenderer::Render(World& world) {
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    const OrthoCamera& camera = world.Camera();
    Mapping map{&camera, camera.ScreenWidth() > 0 ? outW / camera.ScreenWidth() : 1,
                camera.ScreenHeight() > 0 ? outH / camera.ScreenHeight() : 1, static_cast<float>(outH), 0};
    map.pixelsPerUnit = camera.PixelsPerUnit() * map.scaleY;

    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, Channel(background.r), Channel(background.g), Channel(background.b),
                           Channel(background.a));
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    DrawNode(world.Root(), map);
    texts_.EndFrame();
}

SDL_FRect SceneRenderer::ToScreen(float minX, float minY, float maxX, float maxY, const Mapping& map) {
    Vec2 a = map.camera->WorldToScreen({minX, minY, 0});
    Vec2 b = map.camera->WorldToScreen({maxX, maxY, 0});
    float left = a.x * map.scaleX, right = b.x * map.scaleX;
    float top = map.outputHeight - b.y * map.scaleY, bottom = map.outputHeight - a.y * map.scaleY;
    return {std::min(left, right), std::min(top, bottom), std::abs(right - left), std::abs(bottom - top)};
}

void SceneRenderer::DrawNode(Node& node, const Mapping& map) {
    if (!node.ActiveSelf() || node.IsDestroying()) return;
    if (auto* canvas = node.GetComponent<Canvas>()) canvas->Layout();
    for (const auto& component : node.Components()) {
        Component* c = component.get();
        if (!c->Enabled()) continue;
        if (auto* image = dynamic_cast<Image*>(c)) DrawImage(*image, node, map);
        else if (auto* text = dynamic_cast<Text*>(c)) DrawText(*text, node, map);
        else if (auto* sprite = dynamic_cast<SpriteRenderer*>(c)) DrawSprite(*sprite, node, map);
        else if (auto* worldText = dynamic_cast<TextRenderer*>(c)) DrawWorldText(*worldText, node, map);
    }
    for (const auto& child : node.Children()) DrawNode(*child, map);
}

void SceneRenderer::DrawPicture(const std::string& sprite, SDL_FRect box, Color color, bool preserveAspect,
                                bool flipX, bool flipY) {
    if (color.a <= 0 || box.w <= 0 || box.h <= 0) return;
    if (sprite.empty()) {
        SDL_SetRenderDrawColor(renderer_, Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a));
        SDL_RenderFillRectF(renderer_, &box);
        return;
    }
    float drawnWidth = box.w;
    const SpriteTexture* tex = textures_.Get(sprite, drawnWidth);
    if (!tex) return;
    if (preserveAspect && tex->width > 0 && tex->height > 0) {
        float aspect = static_cast<float>(tex->width) / static_cast<float>(tex->height);
        float w = std::min(box.w, box.h * aspect);
        float h = w / aspect;
        box = {box.x + (box.w - w) / 2, box.y + (box.h - h) / 2, w, h};
        // Fitting can shrink the width into a smaller raster; ask again so the cache keys on what is drawn.
        if (TextureCache::BucketFor(w) != TextureCache::BucketFor(drawnWidth)) tex = textures_.Get(sprite, w);
        if (!tex) return;
    }
    if (textures_.ExactSizes() && std::abs(box.w - tex->width) <= 2 && std::abs(box.h - tex->height) <= 2) {
        // A raster made for this size is placed on whole pixels at its own size: the software
        // renderer then copies it instead of stretching it.
        box = {std::round(box.x + (box.w - tex->width) / 2), std::round(box.y + (box.h - tex->height) / 2),
               static_cast<float>(tex->width), static_cast<float>(tex->height)};
    }
    SDL_SetTextureColorMod(tex->texture, Channel(color.r), Channel(color.g), Channel(color.b));
    SDL_SetTextureAlphaMod(tex->texture, Channel(color.a));
    SDL_SetTextureBlendMode(tex->texture, tex->opaque && color.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    if (flip) SDL_RenderCopyExF(renderer_, tex->texture, nullptr, &box, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    else SDL_RenderCopyF(renderer_, tex->texture, nullptr, &box);
}

void SceneRenderer::DrawSprite(const SpriteRenderer& sprite, Node& node, const Mapping& map) {
    if (sprite.sprite.empty()) return;
    Vec3 at = node.Position();
    Vec3 scale = node.WorldScale();
    float w = sprite.size.x * scale.x, h = sprite.size.y * scale.y;
    SDL_FRect box = ToScreen(at.x - w / 2, at.y - h / 2, at.x + w / 2, at.y + h / 2, map);
    DrawPicture(sprite.sprite, box, sprite.color, false, w < 0, h < 0);
}

void SceneRenderer::DrawImage(Image& image, Node& node, const Mapping& map) {
    auto* rect = node.GetComponent<RectTransform>();
    if (!rect) return;
    Rect r = rect->WorldRect();
    SDL_FRect box = ToScreen(r.x, r.y, r.x + r.width, r.y + r.height, map);
    DrawPicture(image.sprite, box, image.color, image.preserveAspect, r.width < 0, r.height < 0);
}

void SceneRenderer::DrawText(Text& text, Node& node, const Mapping& map) {
    if (text.text.empty()) return;
    auto* rect = node.GetComponent<RectTransform>();
    Vec3 scale = node.WorldScale();
    TextStyle style;
    style.fontSize = text.fontSize;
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
        box = ToScreen(at.x, at.y, at.x, at.y, map);
    }
    texts_.Draw(text.text, style, box);
}

void SceneRenderer::DrawWorldText(const TextRenderer& text, Node& node, const Mapping& map) {
    if (text.text.empty()) return;
    Vec3 at = node.Position();
    TextStyle style;
    style.fontSize = text.fontSize;
    style.pixelsPerUnit = std::abs(node.WorldScale().y) * map.pixelsPerUnit;
    style.alignment = TextAnchor::MiddleCenter;
    style.wrap = false;
    style.color = text.color;
    texts_.Draw(text.text, style, ToScreen(at.x, at.y, at.x, at.y, map));
}

}  // namespace torvane
