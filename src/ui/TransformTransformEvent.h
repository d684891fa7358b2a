// An event carrying two element transforms, for listeners wired like an editor's. No code fires it.
#pragma once

#include "engine/Signal.h"

namespace torvane {

class Node;

class TransformTransformEvent : public Signal<Node&, Node&> {};

}  // namespace torvane
