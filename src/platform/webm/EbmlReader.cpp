/*
 * Turns bytes into elements and values with bounds checks at each header. A caller peeks at an
 * element, reads its value if wanted, then skips it; Peek leaves the reading place alone and only
 * Skip moves it. The value readers trust the offsets in the element they are given, so it must
 * come from Peek on the same file. On failure the reason goes into the caller's error string.
 */
#include "platform/webm/EbmlReader.h"

#include <fmt/format.h>

#include <cstring>

namespace torvane {

// The clamp to the file's size lets the later checks compare with end_ alone.
EbmlReader::EbmlReader(std::span<const std::uint8_t> file, std::size_t begin, std::size_t end)
    : file_(file), at_(begin), end_(std::min(end, file.size())) {}

std::optional<std::uint64_t> EbmlReader::Varint(std::span<const std::uint8_t> bytes, std::size_t at,
                                                std::size_t end, int& length) {
    if (at >= end || at >= bytes.size()) return std::nullopt;
    std::uint8_t first = bytes[at];
    // The leading zero bits give the length: 0x40 0x02 has one, so it is two bytes long, and
    // masking with 0x3F leaves the value 2. A zero first byte runs the length to 9 and is refused.
    length = 1;
    while (length <= 8 && !(first & (0x80 >> (length - 1)))) ++length;
    if (length > 8 || end - at < static_cast<std::size_t>(length)) return std::nullopt;
    std::uint64_t value = first & (0xFFu >> length);
    for (int i = 1; i < length; ++i) value = value << 8 | bytes[at + i];
    return value;
}

std::optional<EbmlElement> EbmlReader::Peek(std::string& error) const {
    EbmlElement element;
    element.offset = at_;
    int idLength = 0, sizeLength = 0;
    auto id = Varint(file_, at_, end_, idLength);
    // A longer id would not fit the 32-bit field.
    if (!id || idLength > 4) {
        error = fmt::format("a cut or bad element id at offset {}", at_);
        return std::nullopt;
    }
    // Ids keep their marker: read the bytes again as they stand.
    for (int i = 0; i < idLength; ++i) element.id = element.id << 8 | file_[at_ + i];
    auto size = Varint(file_, at_ + idLength, end_, sizeLength);
    if (!size) {
        error = fmt::format("a cut or bad size of element {:#x} at offset {}", element.id, at_);
        return std::nullopt;
    }
    element.data = at_ + idLength + sizeLength;
    // All value bits set, for the length used: 127 for one byte (0xFF), 16383 for two. So 127 as a
    // real size needs two bytes, 0x40 0x7F.
    const std::uint64_t unknown = (std::uint64_t{1} << (7 * sizeLength)) - 1;
    if (*size == unknown) {
        element.unknownSize = true;
        element.size = end_ - element.data;
        return element;
    }
    // Compared with the bytes left, because adding a huge size to the offset could overflow.
    if (*size > end_ - element.data) {
        error = fmt::format("element {:#x} at offset {} runs {} bytes past its end", element.id, at_,
                            *size - (end_ - element.data));
        return std::nullopt;
    }
    element.size = static_cast<std::size_t>(*size);
    return element;
}

void EbmlReader::Skip(const EbmlElement& element) {
    at_ = element.unknownSize ? element.data : element.End();
}

std::optional<std::uint64_t> EbmlReader::Unsigned(const EbmlElement& element, std::string& error) const {
    if (element.size > 8 || element.unknownSize) {
        error = fmt::format("element {:#x} at offset {} is no number", element.id, element.offset);
        return std::nullopt;
    }
    // Big-endian: 01 02 gives 258, and an element without data gives 0.
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < element.size; ++i) value = value << 8 | file_[element.data + i];
    return value;
}

std::optional<std::int64_t> EbmlReader::Signed(const EbmlElement& element, std::string& error) const {
    auto value = Unsigned(element, error);
    if (!value) return std::nullopt;
    // No data would mean a shift by 64, which is undefined; eight bytes already fill the value.
    if (element.size == 0 || element.size == 8) return static_cast<std::int64_t>(*value);
    // Sign-extend from the element's own width.
    const unsigned shift = 64 - 8 * static_cast<unsigned>(element.size);
    // One byte 0xFE goes up by 56 and comes back as -2, since the right shift is on a signed
    // value.
    return static_cast<std::int64_t>(*value << shift) >> shift;
}

std::optional<double> EbmlReader::Float(const EbmlElement& element, std::string& error) const {
    auto bits = Unsigned(element, error);
    if (!bits) return std::nullopt;
    if (element.size == 0) return 0.0;
    if (element.size == 4) {
        // The bit pattern is copied, not converted: 3F 80 00 00 becomes 1.0.
        auto narrow = static_cast<std::uint32_t>(*bits);
        float value;
        std::memcpy(&value, &narrow, sizeof value);
        return value;
    }
    if (element.size == 8) {
        double value;
        std::memcpy(&value, &*bits, sizeof value);
        return value;
    }
    error = fmt::format("element {:#x} at offset {} is a float of {} bytes", element.id, element.offset,
                        element.size);
    return std::nullopt;
}

std::string EbmlReader::Text(const EbmlElement& element) const {
    std::string text(reinterpret_cast<const char*>(file_.data() + element.data), element.size);
    // Strings may be padded with zero bytes.
    if (auto zero = text.find('\0'); zero != std::string::npos) text.resize(zero);
    return text;
}

}  // namespace torvane
