// The ad networks the mediation rotates through; member names double as text.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace torvane {

enum class EADType : std::int32_t {
    VendorAds = 0,
    Admob = 1,
    Gad = 2,
    TT = 3,
    Yomob = 4,
    None = 5,
};

inline constexpr std::array<std::string_view, 6> kADTypeNames = {"VendorAds", "Admob", "Gad",
                                                                 "TT",        "Yomob", "None"};

// By member name, exactly.
inline std::optional<EADType> ADTypeNamed(std::string_view name) {
    for (std::size_t i = 0; i < kADTypeNames.size(); ++i)
        if (kADTypeNames[i] == name) return static_cast<EADType>(i);
    return std::nullopt;
}

}  // namespace torvane
