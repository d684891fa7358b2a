/*
 * Queues capture requests and serves them in order, telling each callback its own result.
 */
#include "engine/ScreenCaptures.h"

namespace torvane {

void ScreenCaptures::Request(std::filesystem::path file, Done done) {
    requests_.push_back({std::move(file), std::move(done)});
}

void ScreenCaptures::Serve(const std::function<bool(const std::filesystem::path&)>& save) {
    std::vector<Capture> serving;
    // Swapped out first, so callbacks can add requests without disturbing this loop.
    serving.swap(requests_);
    for (Capture& capture : serving) {
        bool saved = save(capture.file);
        if (capture.done) capture.done(saved);
    }
}

}  // namespace torvane
