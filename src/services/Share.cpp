/*
 * Keeps one registered component that queues screen captures and passes share texts to a static
 * Java method. Awake registers the instance and OnEnable fills imagePath, so both must run before
 * ScreenShot or a share with a picture. ScreenShot goes through ScreenShotTo, and CallShare sends
 * only the path, so a caller wanting a fresh picture waits for the capture's callback first.
 */
#include "services/Share.h"

#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "platform/android/AndroidBridge.h"

namespace torvane {
namespace {

constexpr const char* kLog = "share";
// A handle, so a world that ends without destroying its objects one by one leaves nothing dangling.
Handle<Share> mInstance;

}  // namespace

Share* Share::instance() {
    return mInstance.Get();
}

void Share::Awake() {
    SceneManager::DontDestroyOnLoad(GetNode());
    mInstance = this;
}

void Share::OnDestroy() {
    // A later instance may already have registered itself in Awake; only the current holder clears
    // the handle.
    if (mInstance.Get() == this) mInstance = nullptr;
}

void Share::OnEnable() {
    if (started_) return;
    started_ = true;
    imagePath = (setup_.dataFolder / "ZelkGame.png").string();
    bool found = setup_.bridge && setup_.bridge->HasClass(setup_.sharePluginClass);
    Log::Info(kLog, "{}", found ? "sharePluginClass is not null" : "sharePluginClass is null");
}

bool Share::OnAndroid() const {
    return setup_.bridge && setup_.bridge->Available();
}

void Share::ScreenShot(ScreenCaptures::Done done) {
    std::string folder = setup_.dataFolder.string();
    // The callback holds its own copy of the folder, not this, so it does not depend on the
    // component still existing.
    ScreenShotTo(imagePath, [folder, done = std::move(done)](bool saved) {
        Log::Info(kLog, "{}", folder);
        if (done) done(saved);
    });
}

void Share::ScreenShotTo(const std::filesystem::path& file, ScreenCaptures::Done done) {
    if (!setup_.captures) {
        Log::Error(kLog, "nothing is drawn here, so no capture of {}", file.string());
        // Here the callback runs before ScreenShotTo returns.
        if (done) done(false);
        return;
    }
    setup_.captures->Request(file, std::move(done));
}

void Share::CallShare(const std::string& handline, const std::string& subject, const std::string& text,
                      bool image) {
    Log::Info(kLog, "share call start : {}", imagePath);
    if (setup_.bridge)
        setup_.bridge->CallStatic(
            setup_.sharePluginClass, "share",
            "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
            {handline, subject, text, image ? imagePath : std::string()});
    Log::Info(kLog, "share call end");
}

}  // namespace torvane
