// Fills the label it sits on with the current language's text for `key`, once, when it starts.
#pragma once

#include "engine/Component.h"

#include <string>

namespace torvane {

class Text;

class LocalizationText : public Behaviour {
public:
    LocalizationText() = default;
    explicit LocalizationText(std::string key) : key(std::move(key)) {}

    Text* text = nullptr;  // looked up on the object at start when not set
    std::string key;

protected:
    void Start() override;
};

}  // namespace torvane
