/*
 * Fills a grid with bars made from a template and keeps pointers to them, so that later values can
 * be written into the same bars. Start draws the first values and creates the bars; the key U
 * draws new ones and only re-initialises what exists, matching bars to values by position.
 */
#include "ads/CuruePanel.h"

#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <string>

namespace torvane {

void CurueItem::Init(int index, float _value, Color _color) {
    if (indexText) indexText->text = std::to_string(index);
    if (!barImage) return;
    if (auto* rect = barImage->GetNode().GetComponent<RectTransform>()) rect->sizeDelta.y = _value;
    barImage->color = _color;
}

void CuruePanel::Start() {
    valueList.clear();
    for (int i = 0; i < kValueCount; ++i)
        valueList.push_back(static_cast<float>(i + GetWorld().Random().Range(1, 10)));
    CreateItems(valueList);
}

void CuruePanel::CreateItems(const std::vector<float>& values) {
    // Labels count from 1 while the vector counts from 0. A bar that could not be made is left
    // out, which makes itemList shorter than the values, and UpdateItems then refuses them.
    for (std::size_t k = 1; k <= values.size(); ++k)
        if (CurueItem* item = CreateItem(static_cast<int>(k), values[k - 1])) itemList.push_back(item);
}

CurueItem* CuruePanel::CreateItem(int index, float value) {
    if (!grid) return nullptr;
    // The namespace is spelled out because the member function of the same name would hide the
    // free one.
    Node* copy = torvane::CreateItem(itemObj, grid->GetNode());  // active, at scale one
    auto* item = copy ? copy->GetComponent<CurueItem>() : nullptr;
    if (item) item->Init(index, times * value, barColor);
    return item;
}

void CuruePanel::UpdateItems(const std::vector<float>& values) {
    if (itemList.size() != values.size()) return;
    for (std::size_t i = 0; i < values.size(); ++i)
        if (itemList[i]) itemList[i]->Init(static_cast<int>(i + 1), values[i] * times, barColor);
}

void CuruePanel::OnKeyDown(Key key) {
    if (key != Key::U) return;
    valueList.clear();
    for (int i = 0; i < kValueCount; ++i)
        valueList.push_back(static_cast<float>(i + GetWorld().Random().Range(0, 2)));
    UpdateItems(valueList);
}

}  // namespace torvane
