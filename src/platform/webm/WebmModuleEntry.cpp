// The entry of the module torvane-webm.so (see WebmModule.h).
#include "platform/webm/WebmModule.h"
#include "platform/webm/WebmVideo.h"

extern "C" __attribute__((visibility("default"))) torvane::VideoLibrary* torvane_new_webm_video(
    const torvane::Log::Through* log) {
    torvane::Log::WriteThrough(*log);
    return new torvane::WebmVideo;
}
