/*
 * Draws a label with coloured ranges and turns taps on them into callbacks. DrawnText, Ranges and
 * RangeAt start with RefreshLinks, so they work on ranges that match the current text. A tap runs
 * from OnPointerClick to RangeAt, which maps the screen point into the label's units, finds the
 * glyph there and then the range holding that glyph's byte offset. ScreenPointOf maps the other
 * way, from a byte offset to the screen.
 */
#include "engine/ui/LinkText.h"

#include "engine/Node.h"
#include "engine/World.h"
#include "engine/ui/GlyphLayout.h"
#include "engine/ui/RectTransform.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>

namespace torvane {
namespace {

// Clamped so that a channel always fits two hex digits; 0.5 gives 127.5, rounded to 128 and
// written as 80.
int Channel(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

}  // namespace

LinkText::LinkText() {
    // Text switches pointer catching off, and without it the raycaster would never return this
    // label.
    raycastTarget = true;
}

LinkText::LinkText(std::string text, float fontSize) : Text(std::move(text), fontSize) {
    raycastTarget = true;
}

void LinkText::AddClickRange(std::size_t start, std::size_t length, Color color, ClickCallback onClick) {
    if (!onClick || length == 0 || start + length > text.size()) return;
    ranges_.push_back({start, length, color, std::move(onClick)});
    // DrawnText goes through the text once from left to right and needs the ranges in order of
    // their start.
    std::sort(ranges_.begin(), ranges_.end(),
              [](const ClickRange& a, const ClickRange& b) { return a.start < b.start; });
}

void LinkText::RemoveListeners() {
    ranges_.clear();
}

void LinkText::RefreshLinks() {
    // `text` is a public field that can be assigned without raising the flag, so the strings
    // themselves are compared.
    if (!linksDirty_ && linkedText_ == text) return;
    // Cleared before registering, so a callback may register more ranges without being re-entered.
    linksDirty_ = false;
    linkedText_ = text;
    ranges_.clear();
    AddListeners();
}

const std::vector<LinkText::ClickRange>& LinkText::Ranges() {
    RefreshLinks();
    return ranges_;
}

std::string LinkText::DrawnText() {
    RefreshLinks();
    // The text is shown as written, so a link's colour is the only markup; ranges that overlap an
    // earlier one are drawn in the label's colour.
    std::string drawn;
    std::size_t at = 0;
    for (const ClickRange& r : ranges_) {
        // After a range over bytes 0 to 4, `at` is 5 and a range starting at 3 is skipped here,
        // though RangeAt still finds it for its bytes from 5 on.
        if (r.start < at) continue;
        drawn.append(text, at, r.start - at);
        drawn += fmt::format("<color=#{:02x}{:02x}{:02x}{:02x}>", Channel(r.color.r), Channel(r.color.g),
                             Channel(r.color.b), Channel(r.color.a));
        drawn.append(text, r.start, r.length);
        drawn += "</color>";
        at = r.start + r.length;
    }
    drawn.append(text, at, std::string::npos);
    return drawn;
}

bool LinkText::LayOut(std::vector<GlyphBox>& glyphs, Rect& local, Rect& world) {
    auto* rect = GetNode().GetComponent<RectTransform>();
    if (!glyphLayout || !rect) return false;
    local = rect->GetRect();
    world = rect->WorldRect();
    // Callers divide by the world size when they map points, so an empty rectangle has to stop
    // here.
    if (world.width == 0 || world.height == 0) return false;
    GlyphQuery query;
    query.text = text;
    query.fontSize = fontSize;
    // The absolute value keeps the density positive for a label mirrored vertically.
    query.pixelsPerUnit = std::abs(GetNode().WorldScale().y) * GetWorld().Camera().PixelsPerUnit();
    query.boxSize = local.Size();
    query.alignment = alignment;
    glyphs = glyphLayout->Glyphs(query);
    return true;
}

// The pointer leads into `ranges_` and holds only until the ranges are next changed or registered
// again.
const LinkText::ClickRange* LinkText::RangeAt(Vec2 screen) {
    RefreshLinks();
    std::vector<GlyphBox> glyphs;
    Rect local, world;
    if (ranges_.empty() || !LayOut(glyphs, local, world)) return nullptr;
    // For a label 2 world units high and 100 of its own, a point 0.5 below the top edge becomes y
    // 25.
    Vec3 point = GetWorld().Camera().ScreenToWorld({screen.x, screen.y, 0});
    // Into the label's own units, from its top left corner, y downward, as the glyphs are given.
    Vec2 at{(point.x - world.x) / world.width * local.width,
            (world.y + world.height - point.y) / world.height * local.height};
    for (const GlyphBox& glyph : glyphs) {
        if (!glyph.box.Contains(at)) continue;
        for (const ClickRange& r : ranges_)
            if (glyph.offset >= r.start && glyph.offset < r.start + r.length) return &r;
        // The first glyph under the point decides; plain text there ends the search.
        return nullptr;
    }
    return nullptr;
}

std::optional<Vec2> LinkText::ScreenPointOf(std::size_t offset) {
    std::vector<GlyphBox> glyphs;
    Rect local, world;
    if (!LayOut(glyphs, local, world)) return std::nullopt;
    for (const GlyphBox& glyph : glyphs) {
        // An offset must equal the one a glyph carries; any other ends in nullopt.
        if (glyph.offset != offset) continue;
        Vec2 centre = glyph.box.Center();
        Vec3 point{world.x + centre.x / local.width * world.width,
                   world.y + world.height - centre.y / local.height * world.height, 0};
        return GetWorld().Camera().WorldToScreen(point);
    }
    return std::nullopt;
}

void LinkText::OnPointerClick(const PointerEvent& e) {
    const ClickRange* range = RangeAt(e.position);
    if (!range) return;
    // The callback may change the text and so the ranges: call a copy.
    ClickCallback onClick = range->onClick;
    // The phrase is a copy as well, so it stays valid if the callback assigns a new text.
    std::string phrase = text.substr(range->start, range->length);
    onClick(phrase);
}

}  // namespace torvane
