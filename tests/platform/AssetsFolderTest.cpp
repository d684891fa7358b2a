/*
 * Checks where a program finds its data, by laying out small folder trees and comparing what
 * FindAssetsFolder reports. An override, when given, decides alone; otherwise the installed folder
 * is tried first and then the folder written in the marker file beside the program. A place counts
 * only if it holds the probe file Settings.json. The fixture's helpers build those places under
 * one scratch folder, so a test has to create what it wants found before it calls Find. The last
 * test instead asks for the real folder of the running binary.
 */
#include "platform/AssetsFolder.h"
#include "platform/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace torvane {
namespace {

namespace fs = std::filesystem;

// A scratch prefix: <root>/bin is the program's folder; the data may lie in <root>/share/torvane,
// in a source-like <root>/src-assets named by a marker, and in an override <root>/override.
class AssetsFolderTest : public ::testing::Test {
  protected:
    void SetUp() override { fs::create_directories(Bin()); }

    fs::path Bin() const { return temp.Path() / "bin"; }
    fs::path Installed() const { return temp.Path() / "share" / "torvane"; }
    fs::path Source() const { return temp.Path() / "src-assets"; }
    fs::path Override() const { return temp.Path() / "override"; }

    // Without the probe the folder exists but does not hold Settings.json, the file Find asks for,
    // so the lookup must treat it as no data folder.
    static void MakeData(const fs::path& folder, bool withProbe = true) {
        fs::create_directories(folder);
        if (withProbe) std::ofstream(folder / "Settings.json") << "{}";
    }
    // Replaces any earlier marker, since opening the stream truncates the file. Bin() must already
    // exist, because a stream creates no folders.
    void WriteMarker(const fs::path& target) const {
        std::ofstream(Bin() / kAssetsMarkerFile) << target.string() << "\n";
    }
    AssetsLookup Find(const char* override = nullptr) const {
        return FindAssetsFolder(Bin(), override, "Settings.json");
    }

    test::TempFolder temp;
};

// The order matters: the table test uses these values as indexes into its want array.
enum class Want { Installed, Source, Override, None };

struct Case {
    const char* name;
    // overrideSet passes the override path and overrideData creates the folder there. Set without
    // data is the wrong override, which must end the search even though the other two places are
    // good.
    bool installed, installedProbe, marker, source, overrideSet, overrideData;
    Want want;
};

TEST_F(AssetsFolderTest, TakesTheFirstPlaceThatHoldsTheData) {
    const Case cases[] = {
        {"installed beats the build tree", true, true, true, true, false, false, Want::Installed},
        {"build tree when nothing is installed", false, false, true, true, false, false, Want::Source},
        {"an installed folder without the probe is passed over", true, false, true, true, false, false,
         Want::Source},
        {"the override beats both", true, true, true, true, true, true, Want::Override},
        {"a wrong override is not passed over", true, true, true, true, true, false, Want::None},
        {"a marker naming a missing folder", false, false, true, false, false, false, Want::None},
        {"nothing at all", false, false, false, false, false, false, Want::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the scratch root itself, so nothing from the previous row is left. SetUp then
        // recreates the root along with bin, which WriteMarker needs.
        fs::remove_all(temp.Path());
        SetUp();
        if (c.installed) MakeData(Installed(), c.installedProbe);
        if (c.source) MakeData(Source());
        // Written even when the source folder was not made, which gives the row whose marker names
        // a missing folder.
        if (c.marker) WriteMarker(Source());
        if (c.overrideData) MakeData(Override());
        // Kept in a variable so that the pointer handed to Find stays valid during the call.
        std::string overridePath = Override().string();
        AssetsLookup found = Find(c.overrideSet ? overridePath.c_str() : nullptr);

        // In the order of Want: Source is 1 and picks the second entry, while None is 3 and picks
        // the empty path, so a failed lookup must also leave folder empty.
        const fs::path want[] = {Installed(), Source(), Override(), fs::path()};
        EXPECT_EQ(found.Found(), c.want != Want::None);
        // Paths compare by their written elements, so a result still containing ".." would differ
        // even if it led to the same folder.
        EXPECT_EQ(found.folder, want[static_cast<int>(c.want)].lexically_normal());
    }
}

// The generated assets (the font) lie beside the data when installed or overridden, and where the
// marker's second line says in a build tree.
TEST_F(AssetsFolderTest, TheGeneratedAssetsAreTheDataFolderUnlessTheMarkerNamesThem) {
    MakeData(Source());
    WriteMarker(Source());
    EXPECT_EQ(Find().generated, Source().lexically_normal());  // a marker of one line
    // The gen folder is never created, so the second line is reported as written without the
    // folder having to exist.
    std::ofstream(Bin() / kAssetsMarkerFile) << Source().string() << "\n"
                                             << (temp.Path() / "gen").string() << "\n";
    EXPECT_EQ(Find().generated, (temp.Path() / "gen").lexically_normal());
    // The two-line marker is still in place from here on, yet its second line must no longer count
    // once another place wins.
    MakeData(Installed());
    EXPECT_EQ(Find().generated, Installed().lexically_normal());
    MakeData(Override());
    std::string overridePath = Override().string();
    EXPECT_EQ(Find(overridePath.c_str()).generated, Override().lexically_normal());
}

TEST_F(AssetsFolderTest, AnEmptyOverrideCountsAsUnset) {
    MakeData(Installed());
    EXPECT_EQ(Find("").folder, Installed().lexically_normal());
}

TEST_F(AssetsFolderTest, TheErrorNamesEveryPlaceLookedAt) {
    // Both places fail for different reasons: the installed folder lacks the probe, and no marker
    // was written. The error has to mention each.
    MakeData(Installed(), false);
    AssetsLookup found = Find();
    ASSERT_FALSE(found.Found());
    std::string error = found.Error();
    EXPECT_NE(error.find((Bin() / kInstalledAssetsFolder).string()), std::string::npos) << error;
    EXPECT_NE(error.find("no Settings.json"), std::string::npos) << error;
    EXPECT_NE(error.find((Bin() / kAssetsMarkerFile).string()), std::string::npos) << error;

    std::string overridePath = Override().string();
    std::string overrideError = Find(overridePath.c_str()).Error();
    EXPECT_NE(overrideError.find("$TORVANE_ASSETS " + overridePath), std::string::npos) << overrideError;
}

// The build writes a marker beside every program it makes, tests included: that is how this very
// binary's folder is told apart from any other.
TEST(ExecutableFolderTest, IsTheFolderOfThisTestProgram) {
    fs::path folder = ExecutableFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_TRUE(fs::exists(folder / kAssetsMarkerFile)) << folder;
    EXPECT_TRUE(fs::exists(folder / "torvane_platform_tests")) << folder;
}

}  // namespace
}  // namespace torvane
