// libcurl and its TLS tree live in a module of their own (torvane-curl.so), loaded when the first
// request is made: linked into the game, they cost its start several milliseconds of loading and
// relocating before main. The module lies beside the program in the build tree and in
// <prefix>/lib/torvane/ next to <prefix>/bin/ once installed.
#pragma once

#include "platform/net/HttpClient.h"

#include <filesystem>
#include <memory>
#include <string>

namespace torvane {

inline constexpr const char* kCurlModuleFile = "torvane-curl.so";
// The module's one entry: a new CurlHttpClient trusting $TORVANE_CA_FILE as well, owned by the caller.
inline constexpr const char* kCurlModuleEntry = "torvane_new_curl_http_client";
using CurlModuleEntry = HttpClient* (*)();

// Loads the module file and makes a client from it; nullptr with the reason in `error`. A loaded
// module stays loaded until the process ends (its clients may live that long).
std::unique_ptr<HttpClient> LoadCurlModule(const std::filesystem::path& module, std::string& error);

// The module of a program in `programFolder` (see FindModule).
std::filesystem::path FindCurlModule(const std::filesystem::path& programFolder);

// The game's HTTP client: a LazyHttpClient loading the module beside the running program.
std::unique_ptr<HttpClient> OpenHttpClient();

}  // namespace torvane
