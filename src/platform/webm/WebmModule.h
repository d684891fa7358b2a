// The intro's decoders (WebmVideo: libvpx, libopus, libswscale, libavutil) live in a module of their
// own, torvane-webm.so, loaded when a clip opens and closed when the last decoder it made is
// destroyed: the game plays a clip at its start and seldom after, and those libraries would otherwise
// stay mapped for the whole session. The module lies where the HTTP module does (LoadedModule.h).
#pragma once

#include "engine/LogThrough.h"
#include "platform/VideoDecoder.h"

namespace torvane {

inline constexpr const char* kWebmModuleFile = "torvane-webm.so";
// The module's one entry: a new WebmVideo, owned by the caller, whose log lines go through `log`.
inline constexpr const char* kWebmModuleEntry = "torvane_new_webm_video";
using WebmModuleEntry = VideoLibrary* (*)(const Log::Through* log);

class WebmModuleVideo final : public VideoLibrary {
  public:
    explicit WebmModuleVideo(std::filesystem::path module) : module_(std::move(module)) {}
    // Loads the module and opens `file` with it; each decoder holds the module open until it is
    // destroyed. A module that cannot be loaded is an error naming its path.
    std::unique_ptr<VideoDecoder> Open(const std::filesystem::path& file, std::string& error) override;

  private:
    std::filesystem::path module_;
};

// The module beside the running program (see FindModule).
std::filesystem::path FindWebmModule();

}  // namespace torvane
