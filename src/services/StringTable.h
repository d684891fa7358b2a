// The texts of one language, parsed from its string table: one "key = text" entry per line. Lines are
// split at line feeds; a line is cut at its first "=" (the text may hold more), key and text are trimmed
// of white space (which also drops the carriage return of a CRLF file), a line without "=" is a heading
// or comment and adds nothing, and in a text every backslash followed by "n" becomes a line break.
//
// A bad line costs only itself: a second entry for a key is logged with its line number and ignored
// (the first one stays, and the lines after it still load), and a line with an empty key is logged and
// skipped.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace torvane {

class StringTable {
  public:
    struct Problem {
        int line = 0;  // 1-based
        std::string key;
        std::string message;
    };

    // `tableName` only names the table in log lines.
    static StringTable Parse(std::string_view text, std::string_view tableName = {});

    // nullptr when the key is not in the table.
    const std::string* Find(std::string_view key) const;
    const std::map<std::string, std::string, std::less<>>& Entries() const { return entries; }
    // Every line that was logged and skipped while parsing, in file order.
    const std::vector<Problem>& Problems() const { return problems; }

  private:
    std::map<std::string, std::string, std::less<>> entries;
    std::vector<Problem> problems;
};

}  // namespace torvane
