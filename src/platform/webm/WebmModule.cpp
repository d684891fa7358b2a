#include "platform/webm/WebmModule.h"

#include "platform/AssetsFolder.h"
#include "platform/LoadedModule.h"

namespace torvane {
namespace {

// A decoder made in the module, and the module it holds open: the members go in reverse order, so
// the decoder and its library are destroyed while their code is still loaded.
class ModuleDecoder final : public VideoDecoder {
  public:
    ModuleDecoder(std::unique_ptr<LoadedModule> module, std::unique_ptr<VideoLibrary> library,
                  std::unique_ptr<VideoDecoder> decoder)
        : module_(std::move(module)), library_(std::move(library)), decoder_(std::move(decoder)) {}
    Result Next(double& seconds, std::string& error) override { return decoder_->Next(seconds, error); }
    bool Pixels(VideoPicture& picture, std::string& error) override {
        return decoder_->Pixels(picture, error);
    }
    double FrameSeconds() const override { return decoder_->FrameSeconds(); }
    const PcmSound& Sound() const override { return decoder_->Sound(); }

  private:
    std::unique_ptr<LoadedModule> module_;
    std::unique_ptr<VideoLibrary> library_;
    std::unique_ptr<VideoDecoder> decoder_;
};

}  // namespace

std::unique_ptr<VideoDecoder> WebmModuleVideo::Open(const std::filesystem::path& file, std::string& error) {
    // dlopen counts the module's users itself: each decoder holds its own handle.
    std::unique_ptr<LoadedModule> module =
        LoadedModule::Open(module_, "the video module", kWebmModuleEntry, error);
    if (!module) return nullptr;
    const Log::Through log = Log::ProgramLog();
    std::unique_ptr<VideoLibrary> library(reinterpret_cast<WebmModuleEntry>(module->Entry())(&log));
    if (!library) {
        error = module_.string() + " made no video library";
        return nullptr;
    }
    std::unique_ptr<VideoDecoder> decoder = library->Open(file, error);
    if (!decoder) return nullptr;
    return std::make_unique<ModuleDecoder>(std::move(module), std::move(library), std::move(decoder));
}

std::filesystem::path FindWebmModule() {
    return FindModule(ExecutableFolder(), kWebmModuleFile);
}

}  // namespace torvane
