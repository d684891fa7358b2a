// The root object of the store's anti-addiction service. At start-up it only makes itself
// persistent across scene changes; the service itself joins it later.
#pragma once

#include "engine/Component.h"

namespace torvane {

class HYKBFcm : public Component {
  protected:
    void Awake() override;
};

}  // namespace torvane
