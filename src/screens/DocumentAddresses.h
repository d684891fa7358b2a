// The web addresses of the game's two documents, opened in the browser by the about screen and by
// the links of the consent text. They are settings of the product; these are the values used when
// the settings name none.
#pragma once

#include <string>

namespace torvane {

struct DocumentAddresses {
    std::string privacy = "https://torvane.example/privacy.html";
    std::string agreement = "https://torvane.example/agreement.html";
};

}  // namespace torvane
