// The root object through which the advertising and analytics services are set up. At start-up it
// only makes itself persistent across scene changes; the consent-gated set-up joins it later.
#pragma once

#include "engine/Component.h"

namespace torvane {

class SDKManager : public Component {
  protected:
    void Awake() override;
};

}  // namespace torvane
