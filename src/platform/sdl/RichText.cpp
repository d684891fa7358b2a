/*
 * Turns marked-up text into styled runs in one pass from left to right. Parse gathers plain
 * characters in a pending string and asks ReadTag at each '<' whether a tag starts there. A tag
 * first flushes the pending text as a run in the style that held until then, and only then changes
 * the style. Each tag kind has its own stack of earlier styles, so kinds may overlap without being
 * nested.
 */
#include "platform/sdl/RichText.h"

#include <cctype>
#include <charconv>
#include <optional>

namespace torvane {
namespace {

struct Tag {
    bool closing = false;
    // The name and value are views into the parsed text, so a Tag must not outlive it.
    std::string_view name;
    std::string_view value;
    std::size_t length = 0;
};

// A tag at `text[at]` (which is '<'), or nothing when the '<' is plain text.
std::optional<Tag> ReadTag(std::string_view text, std::size_t at) {
    Tag tag;
    std::size_t i = at + 1;
    if (i < text.size() && text[i] == '/') {
        tag.closing = true;
        ++i;
    }
    std::size_t nameStart = i;
    while (i < text.size() && (std::isalnum(static_cast<unsigned char>(text[i])) || text[i] == '_' || text[i] == '-'))
        ++i;
    // A name has to start with a letter, so the space in "a < b" or the digit in "<3" leaves the
    // '<' as text.
    if (i == nameStart || !std::isalpha(static_cast<unsigned char>(text[nameStart]))) return std::nullopt;
    tag.name = text.substr(nameStart, i - nameStart);
    if (i < text.size() && text[i] == '=' && !tag.closing) {
        // The value also stops at a '<', so an unfinished tag fails the '>' test below and does
        // not swallow a tag that follows it.
        std::size_t valueStart = ++i;
        while (i < text.size() && text[i] != '>' && text[i] != '<') ++i;
        tag.value = text.substr(valueStart, i - valueStart);
    }
    if (i >= text.size() || text[i] != '>') return std::nullopt;
    // Counts from the '<' through the '>', so an opening b tag is 3 long and Parse resumes right
    // behind it.
    tag.length = i + 1 - at;
    return tag;
}

// Succeeds only when the whole view is read as hex, so "1g" fails. Callers pass two digits, at
// most 255, so the cast loses nothing.
bool Hex(std::string_view digits, std::uint8_t& out) {
    unsigned value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    if (ec != std::errc{} || end != digits.data() + digits.size()) return false;
    out = static_cast<std::uint8_t>(value);
    return true;
}

// Changes the run only on success, by filling a copy first. Names match in lower case only.
// #ff8000 gives 255, 128, 0 with alpha 255, and #ff800080 the same colour with alpha 128. Setting
// hasColor is left to the caller.
bool ParseColor(std::string_view v, TextRun& run) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'')) v = v.substr(1, v.size() - 2);
    struct Named {
        const char* name;
        std::uint8_t r, g, b;
    };
    static constexpr Named kNames[] = {{"white", 255, 255, 255}, {"black", 0, 0, 0},   {"red", 255, 0, 0},
                                       {"green", 0, 128, 0},     {"blue", 0, 0, 255},  {"yellow", 255, 255, 0},
                                       {"orange", 255, 165, 0},  {"grey", 128, 128, 128}};
    for (const Named& n : kNames) {
        if (v == n.name) {
            run.r = n.r, run.g = n.g, run.b = n.b, run.a = 255;
            return true;
        }
    }
    if (v.empty() || v[0] != '#' || (v.size() != 7 && v.size() != 9)) return false;
    TextRun c = run;
    c.a = 255;
    if (!Hex(v.substr(1, 2), c.r) || !Hex(v.substr(3, 2), c.g) || !Hex(v.substr(5, 2), c.b)) return false;
    if (v.size() == 9 && !Hex(v.substr(7, 2), c.a)) return false;
    run = c;
    return true;
}

}  // namespace

std::vector<TextRun> RichText::Parse(std::string_view text, bool richText) {
    std::vector<TextRun> runs;
    if (!richText) {
        if (!text.empty()) runs.push_back({std::string(text)});
        return runs;
    }
    // One stack per tag kind, so a closing tag restores what was in force before its opening one.
    std::vector<TextRun> colors, bolds, italics, sizes;
    // Its text stays empty throughout: flush compares it with a previous run whose text has been
    // cleared.
    TextRun style;
    auto flush = [&](std::string& pending) {
        if (pending.empty()) return;
        if (!runs.empty()) {
            TextRun previous = runs.back();
            previous.text.clear();
            if (previous == style) {  // a tag that changed nothing does not split the run
                runs.back().text += pending;
                pending.clear();
                return;
            }
        }
        TextRun run = style;
        run.text = std::move(pending);
        runs.push_back(std::move(run));
        pending.clear();
    };
    std::string pending;
    for (std::size_t i = 0; i < text.size();) {
        std::optional<Tag> tag = text[i] == '<' ? ReadTag(text, i) : std::nullopt;
        if (!tag) {
            pending += text[i++];
            continue;
        }
        // The text gathered so far belongs to the style before this tag, so it has to be flushed
        // before the style changes.
        flush(pending);
        i += tag->length;
        auto open = [&](std::vector<TextRun>& stack) { stack.push_back(style); };
        // A stack entry is a whole style, but restore copies back only the fields of its own kind:
        // if b is opened, then i, closing b first ends bold and leaves italic on. A closing tag
        // with nothing open is ignored.
        auto close = [&](std::vector<TextRun>& stack, auto restore) {
            if (stack.empty()) return;
            restore(stack.back());
            stack.pop_back();
        };
        if (tag->name == "color") {
            if (!tag->closing) {
                TextRun next = style;
                if (ParseColor(tag->value, next)) {
                    open(colors);
                    next.hasColor = true;
                    style.hasColor = true, style.r = next.r, style.g = next.g, style.b = next.b, style.a = next.a;
                }
            } else {
                close(colors, [&](const TextRun& s) {
                    style.hasColor = s.hasColor, style.r = s.r, style.g = s.g, style.b = s.b, style.a = s.a;
                });
            }
        } else if (tag->name == "b") {
            if (!tag->closing) open(bolds), style.bold = true;
            else close(bolds, [&](const TextRun& s) { style.bold = s.bold; });
        } else if (tag->name == "i") {
            if (!tag->closing) open(italics), style.italic = true;
            else close(italics, [&](const TextRun& s) { style.italic = s.italic; });
        } else if (tag->name == "size") {
            if (!tag->closing) {
                float size = 0;
                std::string_view v = tag->value;
                auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), size);
                // Characters after the number are ignored, so 24px sets 24. A missing number, or
                // one not above zero, leaves both style and stack as they were.
                if (ec == std::errc{} && size > 0) open(sizes), style.size = size;
                (void)end;
            } else {
                close(sizes, [&](const TextRun& s) { style.size = s.size; });
            }
        }
    }
    flush(pending);
    return runs;
}

}  // namespace torvane
