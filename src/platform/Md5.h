// The MD5 digest (RFC 1321) of a file's bytes, through OpenSSL's EVP interface.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>

namespace torvane {

using Md5Digest = std::array<unsigned char, 16>;

// The digest, or nothing with the reason in `error` when the file cannot be read.
std::optional<Md5Digest> Md5OfFile(const std::filesystem::path& file, std::string& error);

}  // namespace torvane
