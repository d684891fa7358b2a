// The frame the full-screen pages opened from the title menu share (records, achievements,
// collection, about): the night-sky background that blocks the pointer, a title at the top and a
// back button at the foot, both labelled from the string tables.
#pragma once

#include <string>

namespace torvane {

class Button;
class Node;
class World;

namespace layout {

// Builds the frame inside `root` and returns its back button.
Button& ScreenFrame(World& world, Node& root, const std::string& titleKey, const std::string& backKey);

}  // namespace layout
}  // namespace torvane
