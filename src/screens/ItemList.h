// The item lists of the achievements and collection screens: one item per entry of a source list,
// created the first time an entry needs one and reused on every later showing, never destroyed.
#pragma once

#include <cstddef>
#include <vector>

namespace torvane {

// Makes `items` as long as `source` (creating the missing ones with `create`, which returns an
// item pointer or nullptr when none could be made), then initialises item i with entry i.
template <typename Entry, typename Item, typename Create, typename InitItem>
void UpdateItems(const std::vector<Entry>& source, std::vector<Item*>& items, Create create, InitItem init) {
    if (source.empty()) return;
    const std::size_t k = items.size();
    for (std::size_t i = 0; i < source.size(); ++i) {
        if (i >= k) {
            Item* item = create();
            if (!item) return;
            items.push_back(item);
        }
        init(*items[i], source[i]);
    }
}

}  // namespace torvane
