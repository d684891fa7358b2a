// A button that opens the invitation page of the maker's QQ player group; it wires itself when it
// first starts.
#pragma once

#include "engine/Component.h"

#include <string>

namespace torvane {

class Browser;
class Button;

class JoinQQ : public Behaviour {
  public:
    Button* btn = nullptr;
    Browser* browser = nullptr;  // set by whoever places the button
    std::string qqGroupPage;

  protected:
    void Start() override;
};

}  // namespace torvane
