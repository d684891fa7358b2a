/*
 * Checks how the repaint regions are found from two lists of draw commands, and how many
 * rectangles are merged into a few. Most tests build the same row of boxes twice, change one copy
 * and compare the two. The result is held from both sides: it must cover each place that changed,
 * and its total area must stay under a limit, so that neither missing damage nor repainting
 * everything passes. The merge is then tested directly with rectangles that partly leave the
 * screen.
 */
#include "platform/sdl/Damage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

namespace torvane {
namespace {

constexpr SDL_Rect kScreen{0, 0, 1000, 1000};

// Ten 40 x 40 boxes in a row, 100 apart, each its own source.
std::vector<DrawCommand> Row() {
    // Static, so that each call hands out the same addresses. Commands of two frames are matched
    // by source, and with fresh addresses every box would count as removed and added.
    static int sources[10];
    std::vector<DrawCommand> frame;
    for (int i = 0; i < 10; ++i) {
        DrawCommand c;
        c.source = &sources[i];
        c.box = {100.0f * i + 10, 500, 40, 40};
        c.color = {200, 100, 50, 255};
        frame.push_back(c);
    }
    return frame;
}

// Tested pixel by pixel because several regions may cover r together when none does alone. An
// empty r counts as covered.
bool Covers(const std::vector<SDL_Rect>& regions, const SDL_Rect& r) {
    // Every pixel of r lies in some region.
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) {
            SDL_Point p{x, y};
            bool in = false;
            for (const SDL_Rect& region : regions) in = in || SDL_PointInRect(&p, &region);
            if (!in) return false;
        }
    return true;
}

// Overlapping regions are counted twice, so overlap uses up the allowed area too.
std::int64_t Area(const std::vector<SDL_Rect>& regions) {
    std::int64_t a = 0;
    for (const SDL_Rect& r : regions) a += std::int64_t(r.w) * r.h;
    return a;
}

struct Change {
    std::string name;
    std::function<void(std::vector<DrawCommand>&)> apply;
    std::vector<int> touched;  // boxes of Row() whose old place must be repainted
    std::int64_t maxArea;      // repainting more than this means the damage is not tracked
};

TEST(Damage, RepaintsWhereTheFrameChangedAndLittleElse) {
    // A 40 x 40 box may cost 42 x 42, one pixel of margin on each side. The moved box may cost its
    // old and new place plus the 30 pixels between: 2 * 1764 + 1260 = 4788. In the two reordering
    // rows one box changes its place in the order while the other nine keep theirs relative to
    // each other, so only that one may be repainted, although many list positions shift.
    const std::vector<Change> changes = {
        {"nothing", [](auto&) {}, {}, 0},
        {"moved", [](auto& f) { f[3].box.x += 30; }, {3}, 2 * 42 * 42 + 30 * 42},
        {"recoloured", [](auto& f) { f[5].color.a = 128; }, {5}, 42 * 42},
        {"new texture", [](auto& f) { f[5].texture = reinterpret_cast<SDL_Texture*>(&f); }, {5}, 42 * 42},
        {"flipped", [](auto& f) { f[6].flip = SDL_FLIP_HORIZONTAL; }, {6}, 42 * 42},
        {"removed", [](auto& f) { f.erase(f.begin() + 2); }, {2}, 42 * 42},
        {"added", [](auto& f) { f.push_back(f[0]), f.back().source = &f, f.back().box.y = 100; }, {}, 42 * 42},
        {"brought to the front", [](auto& f) { std::rotate(f.begin() + 1, f.begin() + 2, f.end()); }, {1}, 42 * 42},
        {"sent to the back", [](auto& f) { std::rotate(f.begin(), f.begin() + 9, f.end()); }, {9}, 42 * 42},
    };
    for (const Change& change : changes) {
        std::vector<DrawCommand> before = Row(), after = Row();
        change.apply(after);
        std::vector<SDL_Rect> damage = FindDamage(before, after, kScreen);
        for (int i : change.touched) EXPECT_TRUE(Covers(damage, before[i].Bounds())) << change.name << ": box " << i;
        for (const DrawCommand& c : after) {
            // Finds the commands with no identical twin in the old frame; their new place must be
            // covered. Removal and reordering leave no such command, so those rows depend on
            // `touched`.
            bool same = false;
            for (const DrawCommand& b : before) same = same || (b.source == c.source && b.SamePixels(c));
            if (!same) {
                EXPECT_TRUE(Covers(damage, c.Bounds())) << change.name << ": its new place";
            }
        }
        EXPECT_LE(Area(damage), change.maxArea) << change.name;
    }
}

TEST(Damage, ReorderingOverlappingCommandsRepaintsTheirOverlap) {
    std::vector<DrawCommand> before = Row();
    // Box 0 spans x 10 to 50 and box 1 now 30 to 70, so they share 30 to 50. Neither command
    // changes, only which one is on top, and a comparison of the commands alone would miss it.
    before[1].box.x = before[0].box.x + 20;  // 0 and 1 overlap
    std::vector<DrawCommand> after = before;
    std::swap(after[0], after[1]);
    std::vector<SDL_Rect> damage = FindDamage(before, after, kScreen);
    SDL_Rect overlap{30, 500, 20, 40};
    EXPECT_TRUE(Covers(damage, overlap));
}

TEST(Damage, AChangeOverMostOfTheScreenRepaintsItWhole) {
    std::vector<DrawCommand> before = Row(), after = Row();
    // This box covers 720,000 of the 1,000,000 pixels. The answer must then be a single region
    // equal to the screen, not a large part of it.
    after[0].box = {0, 0, 900, 800};
    std::vector<SDL_Rect> damage = FindDamage(before, after, kScreen);
    ASSERT_EQ(damage.size(), 1u);
    EXPECT_TRUE(SDL_RectEquals(&damage[0], &kScreen));
}

TEST(Damage, MergedRegionsStayFewInsideTheScreenAndCoverEveryInput) {
    std::vector<SDL_Rect> rects;
    // The steps scatter the boxes without randomness, so a failure repeats. Some cross the left
    // edge: i = 0 starts at x = -20 and only 10 of its 30 columns are visible.
    for (int i = 0; i < 30; ++i) rects.push_back({(i * 137) % 950 - 20, (i * 71) % 950, 30, 30});
    std::vector<SDL_Rect> merged = MergeRegions(rects, kScreen, 8);
    EXPECT_LE(merged.size(), 8u);
    for (const SDL_Rect& r : merged) {
        SDL_Rect inside;
        // A region that equals its own intersection with the screen lies wholly inside it, and an
        // empty one fails here.
        ASSERT_TRUE(SDL_IntersectRect(&r, &kScreen, &inside));
        EXPECT_TRUE(SDL_RectEquals(&inside, &r)) << "a region leaves the screen";
    }
    for (SDL_Rect r : rects) {
        SDL_Rect clipped;
        // Only the visible part of an input has to be covered, as regions may not leave the
        // screen.
        if (SDL_IntersectRect(&r, &kScreen, &clipped)) {
            EXPECT_TRUE(Covers(merged, clipped));
        }
    }
    // Two boxes side by side become one region for free.
    std::vector<SDL_Rect> pair = MergeRegions({{0, 0, 10, 10}, {10, 0, 10, 10}}, kScreen, 8);
    ASSERT_EQ(pair.size(), 1u);
    EXPECT_EQ(pair[0].w, 20);
}

}  // namespace
}  // namespace torvane
