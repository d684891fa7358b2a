/*
 * Finds a shared object, opens it and looks up its one entry point. The resulting object owns the
 * handle, so the entry may be called only while that object lives or after KeepLoaded.
 */
#include "platform/LoadedModule.h"

#include <dlfcn.h>

#include <system_error>

namespace torvane {

std::unique_ptr<LoadedModule> LoadedModule::Open(const std::filesystem::path& file, const char* purpose,
                                                 const char* entry, std::string& error) {
    // RTLD_NOW resolves the module's functions here, so a missing one fails the load instead of a
    // later call.
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        error = std::string(purpose) + " could not be loaded: " + std::string(why ? why : file.string());
        // dlerror names the file when it is missing, not always when it is broken.
        if (error.find(file.string()) == std::string::npos) error += " (" + file.string() + ")";
        return nullptr;
    }
    void* found = dlsym(handle, entry);
    if (!found) {
        error = file.string() + " has no " + entry;
        // No object owns the handle yet, so it must be closed here.
        dlclose(handle);
        return nullptr;
    }
    return std::unique_ptr<LoadedModule>(new LoadedModule(handle, found));
}

LoadedModule::~LoadedModule() {
    if (handle_) dlclose(handle_);
}

std::filesystem::path FindModule(const std::filesystem::path& programFolder, const char* file) {
    const std::filesystem::path places[] = {programFolder / file,
                                            programFolder / kInstalledModulesFolder / file};
    for (const auto& place : places) {
        // With the error code, a place that cannot be examined counts as not holding the file
        // instead of throwing.
        std::error_code ignored;
        if (std::filesystem::is_regular_file(place, ignored)) return place.lexically_normal();
    }
    return places[0];
}

}  // namespace torvane
