/*
 * Sends a text to Android's share chooser through the bridge, and requests a screenshot file as
 * soon as the component awakes. The bridge and the capture service come from setup_ and may be
 * null; each use checks first and only logs when there is none. The two jobs are independent: the
 * intent carries text alone.
 */
#include "services/NativeShare.h"

#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "platform/android/AndroidBridge.h"

namespace torvane {
namespace {

constexpr const char* kIntent = "android.content.Intent";

}  // namespace

void NativeShare::Awake() {
    ScreenShot();
    SceneManager::DontDestroyOnLoad(GetNode());
}

void NativeShare::ScreenShot() {
    if (setup_.captures)
        setup_.captures->Request(ScreenShotPath());
    else
        Log::Error("share", "nothing is drawn here, so no screenshot {}", ScreenshotName);
}

std::string NativeShare::ScreenShotPath() const {
    return setup_.dataFolder.string() + "/" + ScreenshotName;
}

// The second and third parameters are unused, and subject serves as the chooser's title.
void NativeShare::Share(const std::string& shareText, const std::string&, const std::string&,
                        const std::string& subject) {
    AndroidBridge* bridge = setup_.bridge;
    if (!bridge || !bridge->Available()) {
        Log::Info("share", "no share sheet off Android");
        return;
    }
    JavaObject intent = bridge->NewObject(kIntent, "()V");
    // The action and extra names are read from the Intent class itself. If either comes back
    // empty, or the intent was not created, sharing stops before a half-filled intent can be sent.
    std::string action = AsString(bridge->GetStaticField(kIntent, "ACTION_SEND", "Ljava/lang/String;"));
    std::string extraText = AsString(bridge->GetStaticField(kIntent, "EXTRA_TEXT", "Ljava/lang/String;"));
    if (!intent || action.empty() || extraText.empty()) return;
    bridge->Call(intent, "setAction", "(Ljava/lang/String;)Landroid/content/Intent;", {action});
    bridge->Call(intent, "setType", "(Ljava/lang/String;)Landroid/content/Intent;",
                 {std::string("text/plain")});
    bridge->Call(intent, "putExtra", "(Ljava/lang/String;Ljava/lang/String;)Landroid/content/Intent;",
                 {extraText, shareText});
    JavaObject activity = bridge->CurrentActivity();
    JavaObject chooser = AsObject(bridge->CallStatic(
        kIntent, "createChooser",
        "(Landroid/content/Intent;Ljava/lang/CharSequence;)Landroid/content/Intent;", {intent, subject}));
    // Starting the chooser needs both objects, so if either is missing the call ends without an
    // error.
    if (activity && chooser)
        bridge->Call(activity, "startActivity", "(Landroid/content/Intent;)V", {chooser});
}

void NativeShare::ShareScreenshotWithText(const std::string& text) {
    Share(text, "", "", "");
}

}  // namespace torvane
