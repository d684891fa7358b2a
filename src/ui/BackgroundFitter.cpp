/*
 * Start finds the canvas and the image, then SetImageSize works out anchors, pivot and size from
 * the canvas and picture sizes. Until all three handles are set, a call returns without even
 * changing the sprite.
 */
#include "ui/BackgroundFitter.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/UIManager.h"

#include <string_view>

namespace torvane {
void BackgroundFitter::Awake() {
    m_painting = GetNode().GetComponent<RectTransform>();
}

void BackgroundFitter::Start() {
    if (!m_painting) m_painting = GetNode().GetComponent<RectTransform>();
    if (!m_painting) return;
    RectTransform* canvas = nullptr;
    // The manager's canvas comes first; the root canvas looked up by name is the fallback.
    if (auto* manager = GetWorld().FindComponent<UIManager>()) canvas = manager->GetRectTransform();
    if (!canvas)
        if (Node* root = GetWorld().FindNode(UIManager::kRootCanvasName))
            canvas = root->GetComponent<RectTransform>();
    if (!canvas) return;
    m_uiCanvasRect = canvas;
    m_image = m_painting->GetNode().GetComponent<Image>();
    SetImageSize();
}

void BackgroundFitter::SetImageSize(const std::optional<std::string>& _sprite) {
    Image* image = m_image.Get();
    RectTransform* canvas = m_uiCanvasRect.Get();
    RectTransform* painting = m_painting.Get();
    if (!image || !canvas || !painting) return;
    // Set before the size check, so a picture of unknown size is still shown, in the old frame.
    if (_sprite) image->sprite = *_sprite;

    Vec2 native = nativeSize ? nativeSize(image->sprite) : Vec2{};
    Vec2 screen = canvas->Size();
    float w = native.x, h = native.y, W = screen.x, H = screen.y;
    // Every case divides by one of these.
    if (w <= 0 || h <= 0 || W <= 0 || H <= 0) {
        Log::Error("ui", "background {} not fitted: picture {}x{}, canvas {}x{}", image->sprite, w, h, W, H);
        return;
    }
    if (W > H && w / h > W / H) {
        painting->anchorMin = painting->anchorMax = painting->pivot = {0.5f, 0.5f};
        // A 2000x1000 picture on a 1600x900 canvas becomes 1800x900, 100 over on each side.
        painting->sizeDelta = {w * H / h, H};
    } else if (W > H) {
        painting->anchorMin = painting->anchorMax = painting->pivot = {0.5f, 1};
        painting->anchoredPosition = {0, 0};
        // An 800x600 picture on that canvas becomes 1600x1200, the extra 300 hanging below.
        painting->sizeDelta = {W, h * W / w};
    } else {
        painting->anchorMin = painting->anchorMax = painting->pivot = {0.5f, 0.5f};
        // On a 900x1600 canvas a 1000x1500 picture becomes 900x1350, so 250 of the height stays
        // uncovered.
        painting->sizeDelta = {W, h * W / w};
    }
}

}  // namespace torvane
