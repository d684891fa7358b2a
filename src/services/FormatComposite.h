// Fills a composite format text from a string table: "{0}", "{1}", ... are replaced by the arguments'
// texts, and "{{" and "}}" give literal braces. The text comes from a file a translator edits, so a
// mistake in it must never stop the game: a placeholder without an argument, or one that is not a plain
// index (alignment and format parts are not supported), is logged and left in the text as written, and
// so is a lone brace.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace torvane {

std::string FormatComposite(std::string_view format, std::span<const std::string_view> args);
std::string FormatComposite(std::string_view format, std::initializer_list<std::string_view> args);

}  // namespace torvane
