/*
 * Turns the module file into an HttpClient: the file is found from the program's folder, opened,
 * and its entry called; the lazy client wraps these steps so that they run at its first Post.
 */
#include "platform/net/CurlModule.h"

#include "platform/AssetsFolder.h"
#include "platform/LoadedModule.h"
#include "platform/net/LazyHttpClient.h"

namespace torvane {

std::unique_ptr<HttpClient> LoadCurlModule(const std::filesystem::path& module, std::string& error) {
    std::unique_ptr<LoadedModule> loaded =
        LoadedModule::Open(module, "the HTTP module", kCurlModuleEntry, error);
    if (!loaded) return nullptr;
    // The entry returns a raw pointer that the caller must delete, so it goes straight into a
    // unique_ptr.
    std::unique_ptr<HttpClient> client(reinterpret_cast<CurlModuleEntry>(loaded->Entry())());
    if (!client) error = module.string() + " made no client";
    // Its clients may live as long as the process: the module stays loaded.
    loaded->KeepLoaded();
    return client;
}

std::filesystem::path FindCurlModule(const std::filesystem::path& programFolder) {
    return FindModule(programFolder, kCurlModuleFile);
}

std::unique_ptr<HttpClient> OpenHttpClient() {
    return std::make_unique<LazyHttpClient>(
        [](std::string& error) { return LoadCurlModule(FindCurlModule(ExecutableFolder()), error); });
}

}  // namespace torvane
