// The consent text's label: phrases registered by their text become links. On every layout the label
// finds the first occurrence of each registered phrase in its current text and makes that range
// tappable, drawn in the phrase's colour; a phrase that does not occur gets no link.
#pragma once

#include "engine/ui/LinkText.h"

#include <string>
#include <vector>

namespace torvane {

class PrivacyHyperText : public LinkText {
  public:
    struct Entry {
        std::string ClickStr;
        torvane::Color Color;
        ClickCallback Callback;
    };

    std::vector<Entry> entries;

    using LinkText::LinkText;

    // Appends a phrase, unless it is empty or has no callback; the same phrase may come twice.
    void OnClick(const std::string& clickStr, torvane::Color color, ClickCallback onClick);
    // The same in the label's own text colour.
    void OnClick(const std::string& clickStr, ClickCallback onClick);

    void RemoveListeners() override;
    void AddListeners() override;
};

}  // namespace torvane
