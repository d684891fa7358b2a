/*
 * Works out which parts of the screen must be repainted between two frames. FindDamage pairs the
 * commands of both frames by source and collects the bounds of those that are new, gone, changed
 * or reordered. MergeRegions then clips these boxes, joins them into a few regions, or gives up
 * and returns the whole screen. An empty list means the frames look the same within the screen.
 */
#include "platform/sdl/Damage.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <unordered_map>

namespace torvane {
namespace {

constexpr std::size_t kMaxRegions = 8;
// Repainting most of the screen in pieces costs more than repainting it whole.
constexpr double kWholeScreenShare = 0.6;

// Widened before multiplying, so the product is not limited to int.
std::int64_t Area(const SDL_Rect& r) { return std::int64_t(r.w) * r.h; }

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect u;
    SDL_UnionRect(&a, &b, &u);
    return u;
}

// Positions in `sequence` of one longest strictly increasing subsequence.
std::vector<bool> InLongestIncreasingRun(const std::vector<int>& sequence) {
    std::vector<int> tails;  // index into sequence of the smallest tail of each run length
    std::vector<int> previous(sequence.size(), -1);
    for (int i = 0; i < static_cast<int>(sequence.size()); ++i) {
        auto at = std::lower_bound(tails.begin(), tails.end(), sequence[i],
                                   [&](int tail, int value) { return sequence[tail] < value; });
        // Links each element to the end of the best run one shorter. The links are needed because
        // tails itself need not be a run once entries have been replaced.
        if (at != tails.begin()) previous[i] = *(at - 1);
        if (at == tails.end()) tails.push_back(i);
        else *at = i;
    }
    std::vector<bool> kept(sequence.size(), false);
    // Walks the links back from the end of the longest run. For 1, 2, 0 tails ends as positions 2,
    // 1, but the walk goes from 1 to 0 and keeps the values 1 and 2; the command with value 0 is
    // the one that moved.
    for (int i = tails.empty() ? -1 : tails.back(); i >= 0; i = previous[i]) kept[i] = true;
    return kept;
}

}  // namespace

std::vector<SDL_Rect> MergeRegions(std::vector<SDL_Rect> rects, SDL_Rect screen, std::size_t maxRegions) {
    std::vector<SDL_Rect> regions;
    for (const SDL_Rect& r : rects) {
        SDL_Rect clipped;
        // Boxes that are empty or wholly off the screen drop out here.
        if (SDL_IntersectRect(&r, &screen, &clipped)) regions.push_back(clipped);
    }
    // Free merges first: two regions whose bounding box is no larger than the two apart.
    for (bool merged = true; merged;) {
        // Starts over after each merge, since the erase shifts the indexes and the larger box may
        // now join others. Each merge removes one region, so this ends.
        merged = false;
        for (std::size_t i = 0; i < regions.size() && !merged; ++i)
            for (std::size_t j = i + 1; j < regions.size() && !merged; ++j) {
                SDL_Rect u = Union(regions[i], regions[j]);
                // Two 10x10 boxes side by side have a union of 200, equal to their sum, and merge.
                // With a gap of 5 between them it is 250, and they stay apart.
                if (Area(u) <= Area(regions[i]) + Area(regions[j])) {
                    regions[i] = u;
                    regions.erase(regions.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                }
            }
    }
    // Then the cheapest merges until few enough are left.
    while (regions.size() > std::max<std::size_t>(maxRegions, 1)) {
        std::size_t bestI = 0, bestJ = 1;
        std::int64_t bestWaste = std::numeric_limits<std::int64_t>::max();
        for (std::size_t i = 0; i < regions.size(); ++i)
            for (std::size_t j = i + 1; j < regions.size(); ++j) {
                // The pixels repainted needlessly if the two were joined: 50 for the pair with the
                // gap of 5.
                std::int64_t waste = Area(Union(regions[i], regions[j])) - Area(regions[i]) - Area(regions[j]);
                if (waste < bestWaste) bestWaste = waste, bestI = i, bestJ = j;
            }
        regions[bestI] = Union(regions[bestI], regions[bestJ]);
        regions.erase(regions.begin() + static_cast<std::ptrdiff_t>(bestJ));
    }
    std::int64_t total = 0;
    for (const SDL_Rect& r : regions) total += Area(r);
    // Overlapping regions count twice in the total, as they would be painted twice.
    if (!regions.empty() && total >= kWholeScreenShare * static_cast<double>(Area(screen))) return {screen};
    return regions;
}

std::vector<SDL_Rect> FindDamage(const std::vector<DrawCommand>& before, const std::vector<DrawCommand>& after,
                                 SDL_Rect screen) {
    std::unordered_map<const void*, int> earlier;
    earlier.reserve(before.size());
    // emplace keeps the first command of a source. Further ones with the same source find no
    // partner and are damaged in both frames.
    for (int i = 0; i < static_cast<int>(before.size()); ++i) earlier.emplace(before[i].source, i);

    std::vector<SDL_Rect> damaged;
    std::vector<bool> matched(before.size(), false);
    std::vector<int> order;      // for each kept command of `after`, its place in `before`
    std::vector<int> orderFrom;  // and its place in `after`
    for (int i = 0; i < static_cast<int>(after.size()); ++i) {
        const DrawCommand& now = after[i];
        auto it = earlier.find(now.source);
        if (it == earlier.end() || matched[it->second]) {
            damaged.push_back(now.Bounds());
            continue;
        }
        const DrawCommand& then = before[it->second];
        matched[it->second] = true;
        if (!now.SamePixels(then)) {
            // Both boxes are needed: the new one to draw it, the old one to uncover what lay
            // beneath.
            damaged.push_back(now.Bounds());
            damaged.push_back(then.Bounds());
            continue;
        }
        order.push_back(it->second);
        orderFrom.push_back(i);
    }
    for (std::size_t j = 0; j < before.size(); ++j)
        if (!matched[j]) damaged.push_back(before[j].Bounds());
    std::vector<bool> kept = InLongestIncreasingRun(order);
    for (std::size_t k = 0; k < order.size(); ++k)
        if (!kept[k]) {
            // Same pixels, but drawn at another depth relative to the rest, so whatever overlaps
            // it may look different.
            damaged.push_back(before[order[k]].Bounds());
            damaged.push_back(after[orderFrom[k]].Bounds());
        }
    return MergeRegions(std::move(damaged), screen, kMaxRegions);
}

}  // namespace torvane
