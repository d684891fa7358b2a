// The version service's answer, read from a JSON object whose keys are the field names. A field that
// is missing or of another JSON type reads as absent; `code` is taken as text whether it comes as a
// JSON string or a number.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace torvane {

struct CheckUpdateResultData {
    std::optional<std::string> msg;           // not used
    std::optional<std::string> download_url;  // not used
    std::optional<std::string> force_update;  // "-1" none, "1" forced, "2" optional
    std::optional<std::string> tiptxt;        // empty or absent: the prompt's own text
    std::optional<std::string> last_client_version;
};

struct CheckUpdateData {
    std::optional<std::string> code;  // "100": success
    std::optional<CheckUpdateResultData> result;
};

// Nothing when the body is not a JSON object.
std::optional<CheckUpdateData> ParseCheckUpdateData(std::string_view body);

// The last "."-separated piece of a version as a decimal integer; a piece that is not one reads as 0.
int LastVersionPiece(std::string_view version);

}  // namespace torvane
