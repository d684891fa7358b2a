// A whole game from launch in a test world: the shell with the opening and main scenes, the intro
// clips scripted (ScriptedVideo), records in memory, recorded sound and a headless device.
#pragma once

#include "app/Shell.h"
#include "engine/World.h"
#include "platform/DeviceSettings.h"
#include "platform/FixedSystemLocale.h"
#include "platform/MemoryPrefs.h"
#include "platform/RecordingAudio.h"
#include "platform/ScriptedVideo.h"
#include "sim/SimGame.h"
#include "support/LogCapture.h"

#include <memory>

namespace torvane::test {

struct ShellFixture {
    // The services outlive the world, whose objects hold their voices and records.
    MemoryPrefs prefs;
    RecordingAudio audio;
    FixedSystemLocale locale{"zh_CN"};
    HeadlessDevice device;
    ScriptedVideo video;
    World world;
    std::unique_ptr<Shell> shell;

    // The clip's path as the shell asks for it.
    static std::filesystem::path Clip() { return DefaultAssetsFolder() / ShellSettings{}.introVideo; }

    ShellSetup Setup(VideoLibrary* library) {
        ShellSetup setup;
        setup.device = &device;
        setup.video = library;
        setup.assetsFolder = DefaultAssetsFolder();
        setup.game.prefs = &prefs;
        setup.game.audio = &audio;
        setup.game.locale = &locale;
        setup.game.assetsFolder = DefaultAssetsFolder().string();
        setup.keepLog = true;  // the tests read the log
        return setup;
    }
    void Launch(ShellSetup setup) { shell = std::make_unique<Shell>(world, std::move(setup)); }
    void Launch() { Launch(Setup(&video)); }

    // Steps until the main scene has taken over; false if that takes more than `seconds` of game time.
    bool RunUntilGame(double seconds = 10) {
        while (!shell->Game()) {
            if (world.Time() > seconds) return false;
            world.Step();
        }
        return true;
    }
};

}  // namespace torvane::test
