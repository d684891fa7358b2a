/*
 * Collects phrases in entries, from which AddListeners builds the click ranges.
 */
#include "screens/PrivacyHyperText.h"

namespace torvane {

void PrivacyHyperText::OnClick(const std::string& clickStr, torvane::Color color, ClickCallback onClick) {
    if (!onClick || clickStr.empty()) return;
    entries.push_back({clickStr, color, std::move(onClick)});
    SetLinksDirty();
}

// The colour is copied now; changing the label's colour later does not recolour the link.
void PrivacyHyperText::OnClick(const std::string& clickStr, ClickCallback onClick) {
    OnClick(clickStr, color, std::move(onClick));
}

// Also forgets the phrases, so links return only after OnClick registers them again.
void PrivacyHyperText::RemoveListeners() {
    LinkText::RemoveListeners();
    entries.clear();
}

void PrivacyHyperText::AddListeners() {
    for (const Entry& e : entries) {
        std::size_t at = text.find(e.ClickStr);
        if (at != std::string::npos) AddClickRange(at, e.ClickStr.size(), e.Color, e.Callback);
    }
}

}  // namespace torvane
