// The game takes no typed text, yet SDL's start on X11 opens an input method, for which libX11 reads
// the locale's whole compose table: for en_US.UTF-8 (also C.UTF-8's) about 9 ms of the start and half
// a MiB kept for the session. While one of these is open the table is empty. It changes the process's
// environment, so it is made before any thread starts, and it is ended once the window is open, so a
// program the game starts later (a browser) gets the user's own table.
#pragma once

#include <optional>
#include <string>

namespace torvane {

class EmptyComposeTable {
  public:
    EmptyComposeTable();
    ~EmptyComposeTable() { End(); }
    EmptyComposeTable(const EmptyComposeTable&) = delete;
    EmptyComposeTable& operator=(const EmptyComposeTable&) = delete;

    // Puts back the user's setting (or its absence); once.
    void End();

  private:
    std::optional<std::string> userFile_;
    bool open_ = true;
};

}  // namespace torvane
