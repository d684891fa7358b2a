// The MD5 digest (RFC 1321) of a file's or a text's bytes.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace torvane {

using Md5Digest = std::array<unsigned char, 16>;

// The digest, or nothing with the reason in `error` when the file cannot be read.
std::optional<Md5Digest> Md5OfFile(const std::filesystem::path& file, std::string& error);
// The digest of the bytes as they are (a UTF-8 text's bytes).
Md5Digest Md5OfBytes(std::string_view bytes);
// 32 lower-case hexadecimal digits, two per byte in byte order.
std::string Md5Hex(const Md5Digest& digest);

}  // namespace torvane
