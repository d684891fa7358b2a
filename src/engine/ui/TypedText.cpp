/*
 * Cuts a text into pieces, each one character or one whole markup tag, and rebuilds a range of
 * characters as text that renders on its own. The constructor does the parsing and counts
 * characters but not tags; Slice then walks the stored pieces with a stack of the tags open so
 * far. Slice changes no piece, so its stack can hold pointers into them.
 */
#include "engine/ui/TypedText.h"

#include <algorithm>
#include <cctype>

namespace torvane {

namespace {

// Length of the UTF-8 sequence starting at `i`, or 1 for a byte that does not start a valid one.
std::size_t SequenceLength(std::string_view s, std::size_t i) {
    auto byte = static_cast<unsigned char>(s[i]);
    std::size_t n = byte < 0x80           ? 1
                    : (byte >> 5) == 0x6  ? 2
                    : (byte >> 4) == 0xE  ? 3
                    : (byte >> 3) == 0x1E ? 4
                                          : 1;
    // A sequence cut off by the end of the text counts as one stray byte, which also keeps the
    // loop below inside the text.
    if (i + n > s.size()) return 1;
    for (std::size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 1;
    return n;
}

bool IsLetter(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

// Length of the tag starting at `i` ("<name>", "<name=value>", "</name>"), or 0 when it is none.
std::size_t TagLength(std::string_view s, std::size_t i, bool& closing, std::string& name,
                      std::string& closeTag) {
    std::size_t j = i + 1;
    closing = j < s.size() && s[j] == '/';
    if (closing) ++j;
    std::size_t nameStart = j;
    while (j < s.size() && IsLetter(s[j])) ++j;
    // Without a letter after the bracket, as in "<3", there is no tag.
    if (j == nameStart) return 0;
    name.clear();
    for (std::size_t k = nameStart; k < j; ++k)
        name += static_cast<char>(std::tolower(static_cast<unsigned char>(s[k])));
    closeTag = "</" + std::string(s.substr(nameStart, j - nameStart)) + ">";
    // Only an opening tag may carry a value. Stopping at '<' keeps a broken tag from swallowing
    // the next: in "<size=<b>" the first '<' becomes a character and "<b>" is still found.
    if (!closing && j < s.size() && s[j] == '=') {
        ++j;
        while (j < s.size() && s[j] != '>' && s[j] != '<') ++j;
    }
    if (j >= s.size() || s[j] != '>') return 0;
    return j + 1 - i;
}

}  // namespace

TypedText::TypedText(std::string_view text, bool richText) {
    std::size_t i = 0;
    while (i < text.size()) {
        Piece piece;
        std::size_t n = 0;
        if (richText && text[i] == '<') n = TagLength(text, i, piece.closing, piece.name, piece.closeTag);
        // A refused tag may leave a name in the piece, but names are read for tags only.
        piece.isTag = n > 0;
        if (!piece.isTag) {
            n = SequenceLength(text, i);
            ++length_;
        }
        piece.text = std::string(text.substr(i, n));
        pieces_.push_back(std::move(piece));
        i += n;
    }
}

std::string TypedText::Slice(std::size_t from, std::size_t to) const {
    to = std::min(to, length_);
    if (from >= to) return {};
    std::vector<const Piece*> open;
    auto track = [&open](const Piece& tag) {
        if (!tag.closing) {
            open.push_back(&tag);
            return;
        }
        // The innermost tag of that name is closed; a closing tag without a match leaves the stack
        // alone.
        auto match =
            std::find_if(open.rbegin(), open.rend(), [&](const Piece* p) { return p->name == tag.name; });
        if (match != open.rend()) open.erase(std::next(match).base());
    };

    std::size_t seen = 0;
    std::size_t i = 0;
    for (; i < pieces_.size() && seen < from; ++i) {
        if (pieces_[i].isTag) {
            track(pieces_[i]);
        } else {
            ++seen;
        }
    }
    std::string out;
    // For "<b>Hi</b>", Slice(1, 2) skips "<b>" and "H", writes "<b>" again here, then "i", then
    // "</b>" from the stack.
    for (const Piece* tag : open) out += tag->text;
    for (; i < pieces_.size() && seen < to; ++i) {
        const Piece& piece = pieces_[i];
        out += piece.text;
        if (piece.isTag) {
            track(piece);
        } else {
            ++seen;
        }
    }
    for (auto it = open.rbegin(); it != open.rend(); ++it) out += (*it)->closeTag;
    return out;
}

}  // namespace torvane
