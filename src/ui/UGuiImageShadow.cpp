/*
 * Gives an image a shadow made of a second image with the same sprite in shadowColor. Start
 * creates it as a sibling and copies sprite, size and aspect setting once; Follow then carries
 * over only position and scale, in every LateUpdate. OnDestroy removes the shadow, which as a
 * sibling would otherwise outlive its element.
 */
#include "ui/UGuiImageShadow.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace torvane {
namespace {

// Puts a laid-out element's pivot at `world` by moving its anchored position, so the layout keeps it.
void PlaceAt(RectTransform& rect, Vec3 world) {
    Node& node = rect.GetNode();
    // Called for its effect on the node, not its result: the local position read below has to be
    // the laid-out one.
    rect.GetRect();
    Node* parent = node.Parent();
    Vec3 local = parent ? Unscale(world - parent->Position(), parent->WorldScale()) : world;
    Vec3 laidOut = node.LocalPosition();
    // Shifts the anchored position by the missing distance: if the layout puts the pivot at x 100
    // and 110 is wanted, an anchored x of 20 becomes 30. Depth has no anchored counterpart, so z
    // is set directly.
    rect.anchoredPosition = rect.anchoredPosition + Vec2{local.x - laidOut.x, local.y - laidOut.y};
    node.SetLocalPosition({laidOut.x, laidOut.y, local.z});
    rect.GetRect();
}

}  // namespace

void UGuiImageShadow::Start() {
    Node& own = GetNode();
    Image* image = own.GetComponent<Image>();
    auto* imageRect = own.GetComponent<RectTransform>();
    // Leaving here keeps both handles empty, which turns Follow and OnDestroy's cleanup into
    // no-ops.
    if (!image || !imageRect) return;
    curImage = image;

    Node& shadow = GetWorld().CreateNode(own.Name() + "_shadow", own.Parent());
    auto& rect = shadow.AddComponent<RectTransform>();
    rect.anchorMin = imageRect->anchorMin;
    rect.anchorMax = imageRect->anchorMax;
    rect.pivot = imageRect->pivot;
    rect.sizeDelta = imageRect->sizeDelta;
    rect.anchoredPosition = imageRect->anchoredPosition;
    auto& picture = shadow.AddComponent<Image>(image->sprite);
    picture.preserveAspect = image->preserveAspect;
    picture.color = shadowColor;
    picture.raycastTarget = false;
    // The first sibling is drawn first, so the shadow lies behind the image and everything else
    // under the same parent.
    shadow.SetAsFirstSibling();
    shadowImage = &picture;
    Follow();
}

void UGuiImageShadow::LateUpdate() {
    Follow();
}

void UGuiImageShadow::Follow() {
    Image* image = curImage.Get();
    Image* shadow = shadowImage.Get();
    if (!image || !shadow) return;
    Node& source = image->GetNode();
    // Settles the source's layout before its position is read, so the shadow does not trail a
    // change made in this frame.
    if (auto* sourceRect = source.GetComponent<RectTransform>()) sourceRect->GetRect();
    shadow->GetNode().SetLocalScale(source.LocalScale());
    if (auto* rect = shadow->GetNode().GetComponent<RectTransform>())
        PlaceAt(*rect, source.Position() + offset);
}

void UGuiImageShadow::OnDestroy() {
    Log::Info("ui", "Script was destroyed");
    if (Image* shadow = shadowImage.Get()) shadow->GetNode().Destroy();
}

}  // namespace torvane
