// Test helper: Matroska elements written byte by byte, to build small WebM files that show one fault
// each (ids as the element table writes them, sizes in the fewest bytes unless asked otherwise).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace torvane::test::ebml {

using Bytes = std::vector<std::uint8_t>;

inline Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// An element: its id as written (marker included), its size in the fewest bytes, its data.
inline Bytes El(std::uint32_t id, const Bytes& data) {
    Bytes out;
    for (int shift = 24; shift >= 0; shift -= 8)
        if (id >> shift) out.push_back(static_cast<std::uint8_t>(id >> shift));
    int length = 1;
    while (length < 8 && data.size() >= (std::uint64_t{1} << (7 * length)) - 1) ++length;
    for (int i = length - 1; i >= 0; --i) {
        auto byte = static_cast<std::uint8_t>(data.size() >> (8 * i));
        out.push_back(i == length - 1 ? static_cast<std::uint8_t>(byte | (0x80 >> (length - 1))) : byte);
    }
    return out + data;
}
// An element of unknown size: the one-byte size with all bits set.
inline Bytes Open(std::uint32_t id, const Bytes& data) {
    Bytes header = El(id, {});
    header.back() = 0xFF;
    return header + data;
}
inline Bytes Uint(std::uint32_t id, std::uint64_t value) {
    Bytes data;
    for (int shift = 56; shift >= 0; shift -= 8)
        if (value >> shift || !data.empty() || shift == 0)
            data.push_back(static_cast<std::uint8_t>(value >> shift));
    return El(id, data);
}
inline Bytes Text(std::uint32_t id, std::string_view text) {
    return El(id, Bytes(text.begin(), text.end()));
}
// A block's own header: track 1, a time code relative to its cluster, flags; then the frame.
inline Bytes Block(std::uint32_t id, int relative, std::uint8_t flags, std::string_view frame) {
    Bytes data = {0x81, static_cast<std::uint8_t>(relative >> 8), static_cast<std::uint8_t>(relative), flags};
    return El(id, data + Bytes(frame.begin(), frame.end()));
}

}  // namespace torvane::test::ebml
