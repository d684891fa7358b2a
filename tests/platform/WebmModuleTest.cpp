// The intro's decoders through their module, torvane-webm.so, in a program that does not link the
// codec libraries itself: the same pictures as the linked decoders give, a clear error when the
// module cannot be loaded, and the libraries gone once the last decoder is.
#include "platform/EbmlBuilder.h"
#include "platform/IntroPictures.h"
#include "platform/LoadedModule.h"
#include "platform/TempFolder.h"
#include "platform/webm/WebmModule.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <fstream>

namespace torvane {
namespace {

const std::filesystem::path kClip =
    std::filesystem::path(TORVANE_SOURCE_DIR) / "assets" / "Video" / "Intro.webm";
const std::filesystem::path kModule = FindModule(TORVANE_BINARY_DIR, kWebmModuleFile);

// The libraries the module brings: libswscale brings libavutil.
constexpr const char* kCodecLibraries[] = {"libvpx.so.7", "libopus.so.0", "libswscale.so.6",
                                           "libavutil.so.57"};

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
        folder.Path() / kWebmModuleFile,                    // missing
        folder.Path() / "noise.so",                         // no shared object
        FindModule(TORVANE_BINARY_DIR, "torvane-curl.so"),  // another module, without the entry
    };
    for (const auto& module : cases) {
        WebmModuleVideo library(module);
        std::string error;
        EXPECT_EQ(library.Open(kClip, error), nullptr) << module;
        EXPECT_NE(error.find(module.string()), std::string::npos) << error;
    }
}

TEST(WebmModuleTest, TheModulesLogLinesGoToTheProgramsLog) {
    using namespace test::ebml;
    // A picture track and a sound track without the Opus header it needs: the clip opens, its sound
    // left out with a line in the log.
    const Bytes video =
        Uint(0xD7, 1) + Uint(0x83, 1) + Text(0x86, "V_VP9") + El(0xE0, Uint(0xB0, 16) + Uint(0xBA, 16));
    const Bytes sound = Uint(0xD7, 2) + Uint(0x83, 2) + Text(0x86, "A_OPUS");
    const Bytes cluster = Uint(0xE7, 0) + Block(0xA3, 0, 0x80, "frame");
    const Bytes clip =
        El(0x1A45DFA3, Text(0x4282, "webm")) +
        El(0x18538067, El(0x1654AE6B, El(0xAE, video) + El(0xAE, sound)) + El(0x1F43B675, cluster));
    test::TempFolder folder;
    std::ofstream(folder.Path() / "clip.webm", std::ios::binary) << std::string(clip.begin(), clip.end());
    test::LogCapture log;
    WebmModuleVideo library(kModule);
    std::string error;
    auto decoder = library.Open(folder.Path() / "clip.webm", error);
    ASSERT_TRUE(decoder) << error;
    EXPECT_TRUE(decoder->Sound().Empty());
    bool logged = false;
    for (const auto& line : log.All())
        logged = logged || line.message.starts_with("clip.webm: its sound is left out");
    EXPECT_TRUE(logged) << log.All().size() << " lines";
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
