// The ad networks the mediation rotates through; member names double as text.
#pragma once

#include <cstdint>

namespace torvane {

enum class EADType : std::int32_t {
    VendorAds = 0,
    Admob = 1,
    Gad = 2,
    TT = 3,
    Yomob = 4,
    None = 5,
};

}  // namespace torvane
