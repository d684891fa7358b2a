// The store's anti-addiction service on Android: the holiday calendar, the configuration handed to
// the store's SDK (com.m3839.fcm.sdk), its start on the Android UI thread, and the reactions to the
// codes its listener reports. The SDK calls its listener on threads of its own; the bridge queues
// those calls, so OnFcm runs on the game's main thread at the next frame. Off Android there is no
// service and the object only survives scene changes.
//
// The youth mode's default password and the recovery contact are settings of the build; neither is
// ever written to the log.
#pragma once

#include "engine/Component.h"
#include "platform/android/AndroidBridge.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace torvane {

class HYKBFcm : public Behaviour {
  public:
    struct Setup {
        AndroidBridge* bridge = nullptr;  // nullptr: no Android side
        bool OpenFcm = true;
        std::string defaultPassword = TORVANE_FCM_PASSWORD;
        std::string contact = TORVANE_FCM_CONTACT;
        std::function<void()> quitApplication;  // ends the game's frame loop
    };

    static const std::vector<std::string>& HolidayDates();
    static const std::vector<std::string>& WorkDayDates();

    HYKBFcm() = default;
    explicit HYKBFcm(Setup setup);

    bool OpenFcm = true;
    JavaObject holidayList;
    JavaObject workDayList;
    // The store plugin's context (current activity, UI-thread runner) is the bridge itself.
    // The SDK instance, once started (it is set on the UI thread).
    JavaObject FcmSDKObject() const;

    void InitDayList();
    // Starts the service; nothing in the game calls it. Once per launch: each call configures anew.
    void CallFcm();
    // Configures and starts the SDK; on the Android UI thread (CallFcm posts it there).
    void InitSDK();
    // The listener's notification, on the main thread.
    void OnFcm(int code, const std::string& msg);

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    bool OnAndroid() const { return setup_.bridge && setup_.bridge->Available(); }
    JavaObject NewDateList(const std::vector<std::string>& dates);
    void InitSDKLocked();

    // What the UI thread's start shares with the main thread; `owner` is cleared at destruction,
    // under the lock, so a start still queued for the UI thread finds nobody.
    struct Shared {
        std::mutex mutex;
        HYKBFcm* owner = nullptr;
        JavaObject fcmSDKObject;
        JavaObject listener;  // HykbFcmListenerProxy
    };

    Setup setup_;
    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
};

}  // namespace torvane
