/*
 * Puts the background on root itself. The title and caption are created blank, and a
 * LocalizationText on each fills in the text for its key when it starts. No click listener is
 * attached here, so that is left to the caller.
 */
#include "screens/ScreenFrame.h"

#include "engine/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/Layout.h"
#include "services/LocalizationText.h"

namespace torvane::layout {

Button& ScreenFrame(World& world, Node& root, const std::string& titleKey, const std::string& backKey) {
    root.AddComponent<Image>("UI/Art/UI/ScreenBg");
    Text& title = Label(world, root, "Title", "", 60, {0.5f, 1}, {640, 100}, {0, -90});
    title.color = Sun();
    title.GetNode().AddComponent<LocalizationText>(titleKey);
    auto back =
        AddButton(world, root, "BackBtn", "UI/Art/UI/ButtonSecondary", {0.5f, 0}, {320, 88}, {0, 80}, " ");
    back.caption->GetNode().AddComponent<LocalizationText>(backKey);
    return *back.button;
}

}  // namespace torvane::layout
