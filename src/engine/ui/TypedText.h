// A text cut into what a typing animation reveals one step at a time: characters, each a whole
// UTF-8 sequence (a Chinese character is never split; a stray byte counts as one character), and,
// when rich text is allowed, markup tags (<color=#ff0000>, </color>, <b>, <size=40> …), which take
// no step of their own and are never cut in half. A '<' that does not start a well-formed tag is an
// ordinary character.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace torvane {

class TypedText {
  public:
    TypedText() = default;
    TypedText(std::string_view text, bool richText);

    // The number of characters (tags not counted).
    std::size_t Length() const { return length_; }
    // Characters [from, to) with the markup that applies to them: the tags open at `from` opened
    // again in front, the tags inside kept whole, the ones still open at the end closed, so the
    // piece renders as it did in the whole text. Empty when the range holds no character.
    std::string Slice(std::size_t from, std::size_t to) const;

  private:
    struct Piece {
        std::string text;
        bool isTag = false;
        bool closing = false;
        std::string name;      // tag name in lower case, for matching
        std::string closeTag;  // "</name>" as the text spells the name
    };

    std::vector<Piece> pieces_;
    std::size_t length_ = 0;
};

}  // namespace torvane
