// A text label with clickable phrases (a link label). Each registered range of characters is drawn
// in its own colour, and a tap on one of its characters calls its callback with the range's text.
// Taps are matched to the characters as the platform laid them out (GlyphLayout), so a phrase that
// wraps onto the next line answers on both lines.
//
// Whenever the text has changed since the ranges were registered, and after SetLinksDirty(), the
// label drops its ranges and calls AddListeners() to register them again, so links follow the text;
// a derived label overrides AddListeners (and RemoveListeners, which drops the ranges for good).
// The label's own text is shown as written: it carries no markup of its own.
#pragma once

#include "engine/Input.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace torvane {

class GlyphLayout;
struct GlyphBox;

class LinkText : public Text, public PointerHandler {
  public:
    using ClickCallback = std::function<void(const std::string&)>;
    struct ClickRange {
        std::size_t start = 0;   // byte offset in `text`
        std::size_t length = 0;  // bytes
        Color color;
        ClickCallback onClick;
    };

    LinkText();
    LinkText(std::string text, float fontSize);

    // Lays the text out for hit tests; not owned. Without one, taps find nothing.
    GlyphLayout* glyphLayout = nullptr;

    // Registers a clickable range; one that does not lie inside the text, or has no callback, is
    // ignored. Meant for AddListeners: every layout drops the ranges registered before it.
    void AddClickRange(std::size_t start, std::size_t length, Color color, ClickCallback onClick);
    // Drops every registered range.
    virtual void RemoveListeners();
    // Registers the ranges anew for the current text; nothing in the base label.
    virtual void AddListeners() {}
    // The ranges are registered again at the next layout (a draw or a tap).
    void SetLinksDirty() { linksDirty_ = true; }

    // The ranges for the current text, registering them again first when needed.
    const std::vector<ClickRange>& Ranges();
    // The range whose characters hold this screen point, or nullptr.
    const ClickRange* RangeAt(Vec2 screen);
    // The centre of the character at byte `offset` on screen, as laid out: where a finger taps it.
    std::optional<Vec2> ScreenPointOf(std::size_t offset);

    std::string DrawnText() override;
    void OnPointerClick(const PointerEvent& e) override;

  private:
    void RefreshLinks();
    // The characters as laid out now, and the label's box in its own units and in the world.
    bool LayOut(std::vector<GlyphBox>& glyphs, Rect& local, Rect& world);

    std::vector<ClickRange> ranges_;
    std::string linkedText_;
    bool linksDirty_ = true;
};

}  // namespace torvane
