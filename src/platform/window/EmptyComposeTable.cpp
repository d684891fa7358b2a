#include "platform/window/EmptyComposeTable.h"

#include <cstdlib>

namespace torvane {
namespace {

constexpr const char* kVariable = "XCOMPOSEFILE";

}  // namespace

EmptyComposeTable::EmptyComposeTable() {
    if (const char* file = std::getenv(kVariable)) userFile_ = file;
    setenv(kVariable, "/dev/null", 1);
}

void EmptyComposeTable::End() {
    if (!open_) return;
    open_ = false;
    // Both change the entry in place: a thread reading the environment meanwhile sees one or the other.
    if (userFile_)
        setenv(kVariable, userFile_->c_str(), 1);
    else
        unsetenv(kVariable);
}

}  // namespace torvane
