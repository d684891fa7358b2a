// A diagnostic chart of values as vertical bars, one per value, laid out by a grid: each bar is as
// tall as its value times `times` and labelled with its number. At first start it charts 100 values
// (value i = i plus a random 1 to 9); the key U charts a fresh set (i plus a random 0 or 1).
#pragma once

#include "engine/Component.h"
#include "engine/Key.h"
#include "engine/Renderers.h"
#include "engine/Templates.h"

#include <vector>

namespace torvane {

class GridLayoutGroup;
class Image;
class Node;
class Text;

class CurueItem : public Behaviour {
  public:
    Image* barImage = nullptr;
    Text* indexText = nullptr;

    void Init(int index, float _value, Color _color);
};

class CuruePanel : public Behaviour {
  public:
    static constexpr int kValueCount = 100;

    float times = 1;
    Color barColor;
    GridLayoutGroup* grid = nullptr;
    TemplateRef itemObj;  // the bar
    std::vector<float> valueList;
    std::vector<CurueItem*> itemList;

    void CreateItems(const std::vector<float>& values);
    // Re-initialises the bars with `values`; a different number of values than bars changes nothing.
    void UpdateItems(const std::vector<float>& values);
    CurueItem* CreateItem(int index, float value);
    // The key U refills the chart.
    void OnKeyDown(Key key);

  protected:
    void Start() override;
};

}  // namespace torvane
