// The EBML layer under Matroska and WebM: an element is an id, a size and that many bytes of data,
// both id and size written as variable-length integers. EbmlReader walks the elements of one span of
// a file in order; every read is checked against the span, so a cut or crafted file gives a reason
// (with the offset it happened at) instead of a read past the end.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace torvane {

struct EbmlElement {
    std::uint32_t id = 0;      // with its length marker kept, as the format's tables write ids
    std::size_t offset = 0;    // of the id, from the file's start
    std::size_t data = 0;      // where its data starts
    std::size_t size = 0;      // of its data; up to the span's end when the size is unknown
    bool unknownSize = false;  // all size bits set: the element runs until something ends it
    std::size_t End() const { return data + size; }
};

class EbmlReader {
  public:
    // Elements from `begin` up to `end` of `file`.
    EbmlReader(std::span<const std::uint8_t> file, std::size_t begin, std::size_t end);

    bool AtEnd() const { return at_ >= end_; }
    std::size_t At() const { return at_; }
    // The element at the reading place, without moving past it; nullopt, with the reason in `error`,
    // when its header is cut or its data runs past the span.
    std::optional<EbmlElement> Peek(std::string& error) const;
    // Moves to the element's end (for an element of unknown size: to its data, whose children follow).
    void Skip(const EbmlElement& element);

    // An element's data read as a value; nullopt, with the reason in `error`, when it has the wrong size.
    std::optional<std::uint64_t> Unsigned(const EbmlElement& element, std::string& error) const;
    std::optional<std::int64_t> Signed(const EbmlElement& element, std::string& error) const;
    std::optional<double> Float(const EbmlElement& element, std::string& error) const;
    std::string Text(const EbmlElement& element) const;

    // A variable-length integer at `at` with its marker removed; its length in `length`. nullopt when
    // it is cut by `end` or has no marker in its first byte.
    static std::optional<std::uint64_t> Varint(std::span<const std::uint8_t> bytes, std::size_t at,
                                               std::size_t end, int& length);

  private:
    std::span<const std::uint8_t> file_;
    std::size_t at_, end_;
};

}  // namespace torvane
