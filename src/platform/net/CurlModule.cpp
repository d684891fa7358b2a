#include "platform/net/CurlModule.h"

#include "platform/AssetsFolder.h"
#include "platform/net/LazyHttpClient.h"

#include <dlfcn.h>

#include <system_error>

namespace torvane {

std::unique_ptr<HttpClient> LoadCurlModule(const std::filesystem::path& module, std::string& error) {
    void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        error = "the HTTP module could not be loaded: " + std::string(why ? why : module.string());
        return nullptr;
    }
    auto entry = reinterpret_cast<CurlModuleEntry>(dlsym(handle, kCurlModuleEntry));
    if (!entry) {
        error = module.string() + " has no " + kCurlModuleEntry;
        dlclose(handle);
        return nullptr;
    }
    std::unique_ptr<HttpClient> client(entry());
    if (!client) error = module.string() + " made no client";
    return client;
}

std::filesystem::path FindCurlModule(const std::filesystem::path& programFolder) {
    const std::filesystem::path places[] = {programFolder / kCurlModuleFile,
                                            programFolder / kInstalledModulesFolder / kCurlModuleFile};
    for (const auto& place : places) {
        std::error_code ignored;
        if (std::filesystem::is_regular_file(place, ignored)) return place.lexically_normal();
    }
    return places[0];
}

std::unique_ptr<HttpClient> OpenHttpClient() {
    return std::make_unique<LazyHttpClient>(
        [](std::string& error) { return LoadCurlModule(FindCurlModule(ExecutableFolder()), error); });
}

}  // namespace torvane
