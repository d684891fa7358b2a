// A module of the game's own (a shared object loaded with dlopen, such as torvane-curl.so): found
// beside the program in the build tree, or in <prefix>/lib/torvane/ next to <prefix>/bin/ once
// installed, and held open for as long as this object lives.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace torvane {

inline constexpr const char* kInstalledModulesFolder = "../lib/torvane";

class LoadedModule {
  public:
    // The module `file` and its entry `entry`; nullptr with the reason in `error`, which names what
    // the module is for (`purpose`, as "the HTTP module") and the file.
    static std::unique_ptr<LoadedModule> Open(const std::filesystem::path& file, const char* purpose,
                                              const char* entry, std::string& error);
    // Closes the module unless it is kept: its code and the libraries it alone brought go.
    ~LoadedModule();
    LoadedModule(const LoadedModule&) = delete;
    LoadedModule& operator=(const LoadedModule&) = delete;

    void* Entry() const { return entry_; }
    // Leaves the module loaded until the process ends, for what it made that may live that long.
    void KeepLoaded() { handle_ = nullptr; }

  private:
    LoadedModule(void* handle, void* entry) : handle_(handle), entry_(entry) {}
    void* handle_;
    void* entry_;
};

// The module `file` of a program in `programFolder`: the first of its places that holds it (the build
// tree's first), or the build tree's place when none does, so an error names a real path.
std::filesystem::path FindModule(const std::filesystem::path& programFolder, const char* file);

}  // namespace torvane
