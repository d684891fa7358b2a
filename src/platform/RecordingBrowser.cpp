#include "platform/RecordingBrowser.h"

namespace torvane {

bool RecordingBrowser::OpenURL(const std::string& url) {
    opened_.push_back(url);
    return true;
}

}  // namespace torvane
