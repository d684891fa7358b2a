// An event without arguments whose listeners are wired like an editor's: fired in the order added.
#pragma once

#include "engine/Signal.h"

namespace torvane {

class VoidEvent : public Signal<> {};

}  // namespace torvane
