/*
 * Turns the response body into optionals without throwing: bad input ends as an absent value that
 * the caller has to test. ParseCheckUpdateData reads the outer object and hands the nested
 * `result` to Text field by field, while LastVersionPiece later reduces a version text to one
 * comparable number.
 */
#include "store/CheckUpdateData.h"

#include "services/Util.h"

#include <nlohmann/json.hpp>

namespace torvane {
namespace {

using Json = nlohmann::json;

std::optional<std::string> Text(const Json& object, const char* name) {
    auto it = object.find(name);
    if (it == object.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

// The service has sent the code both ways; a number compares by its decimal text.
std::optional<std::string> Code(const Json& object) {
    // A float keeps its JSON spelling, so 100 becomes "100" but 100.0 becomes "100.0" and no
    // longer equals the success code.
    auto it = object.find("code");
    if (it == object.end()) return std::nullopt;
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number_unsigned()) return std::to_string(it->get<std::uint64_t>());
    if (it->is_number_integer()) return std::to_string(it->get<std::int64_t>());
    if (it->is_number_float()) return it->dump();
    return std::nullopt;
}

}  // namespace

std::optional<CheckUpdateData> ParseCheckUpdateData(std::string_view body) {
    // The `false` turns parse exceptions off; a syntax error comes back as a discarded value,
    // tested on the next line.
    Json root = Json::parse(body.begin(), body.end(), nullptr, false);
    if (root.is_discarded() || !root.is_object()) return std::nullopt;
    CheckUpdateData data;
    data.code = Code(root);
    auto result = root.find("result");
    if (result != root.end() && result->is_object()) {
        CheckUpdateResultData r;
        r.msg = Text(*result, "msg");
        r.download_url = Text(*result, "download_url");
        r.force_update = Text(*result, "force_update");
        r.tiptxt = Text(*result, "tiptxt");
        r.last_client_version = Text(*result, "last_client_version");
        data.result = std::move(r);
    }
    return data;
}

int LastVersionPiece(std::string_view version) {
    auto dot = version.rfind('.');
    // "1.4.27" gives "27" and so 27; a version without a dot is taken whole.
    std::string_view piece = dot == std::string_view::npos ? version : version.substr(dot + 1);
    return Util::ParseInt(piece).value_or(0);
}

}  // namespace torvane
