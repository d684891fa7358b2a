/*
 * Keeps each address in a list and reports success without opening anything.
 */
#include "platform/RecordingBrowser.h"

namespace torvane {

bool RecordingBrowser::OpenURL(const std::string& url) {
    opened.push_back(url);
    return true;
}

}  // namespace torvane
