// The intro's decoders through their module, torvane-webm.so, in a program that does not link the
// codec libraries itself: the same pictures as the linked decoders give, a clear error when the
// module cannot be loaded, and the libraries gone once the last decoder is.
#include "platform/IntroPictures.h"
#include "platform/LoadedModule.h"
#include "platform/TempFolder.h"
#include "platform/webm/WebmModule.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <fstream>

namespace torvane {
namespace {

const std::filesystem::path kClip =
    std::filesystem::path(TORVANE_SOURCE_DIR) / "assets" / "Video" / "Intro.webm";
const std::filesystem::path kModule = FindModule(TORVANE_BINARY_DIR, kWebmModuleFile);

// The libraries the module brings: libswscale brings libavutil.
constexpr const char* kCodecLibraries[] = {"libvpx.so.7", "libopus.so.0", "libswscale.so.6", "libavutil.so.57"};

bool Loaded(const char* library) {
    void* handle = dlopen(library, RTLD_NOW | RTLD_NOLOAD);
    if (handle) dlclose(handle);  // NOLOAD took a reference of its own
    return handle != nullptr;
}

TEST(WebmModuleTest, TheModuleDecodesTheIntroToTheSamePictures) {
    WebmModuleVideo library(kModule);
    test::ExpectTheIntroPictures(library, kClip);
}

TEST(WebmModuleTest, AModuleThatCannotBeLoadedIsAnErrorNamingIt) {
    test::TempFolder folder;
    std::ofstream(folder.Path() / "noise.so") << std::string(4096, '\x5a');
    const std::filesystem::path cases[] = {
        folder.Path() / kWebmModuleFile,                        // missing
        folder.Path() / "noise.so",                             // no shared object
        FindModule(TORVANE_BINARY_DIR, "torvane-curl.so"),  // another module, without the entry
    };
    for (const auto& module : cases) {
        WebmModuleVideo library(module);
        std::string error;
        EXPECT_EQ(library.Open(kClip, error), nullptr) << module;
        EXPECT_NE(error.find(module.string()), std::string::npos) << error;
    }
}

TEST(WebmModuleTest, TheLibrariesGoWithTheLastDecoderAndComeBackForTheNextClip) {
    for (const char* codec : kCodecLibraries) ASSERT_FALSE(Loaded(codec)) << codec << " before any clip";
    WebmModuleVideo library(kModule);
    std::string error;
    auto first = library.Open(kClip, error);
    ASSERT_TRUE(first) << error;
    auto second = library.Open(kClip, error);
    ASSERT_TRUE(second) << error;
    for (const char* codec : kCodecLibraries) EXPECT_TRUE(Loaded(codec)) << codec << " while clips play";

    first.reset();
    VideoPicture picture;
    EXPECT_EQ(second->NextPicture(picture, error), VideoDecoder::Result::Picture) << error;
    for (const char* codec : kCodecLibraries) EXPECT_TRUE(Loaded(codec)) << codec << " with one clip left";

    second.reset();
    EXPECT_FALSE(Loaded(kModule.c_str()));
    for (const char* codec : kCodecLibraries) EXPECT_FALSE(Loaded(codec)) << codec << " after the last clip";

    auto again = library.Open(kClip, error);
    ASSERT_TRUE(again) << error;
    EXPECT_EQ(again->NextPicture(picture, error), VideoDecoder::Result::Picture) << error;
    EXPECT_EQ(picture.width, 540);
    for (const char* codec : kCodecLibraries) EXPECT_TRUE(Loaded(codec)) << codec << " for the next clip";
}

}  // namespace
}  // namespace torvane
