/*
 * Start builds two Java date lists, and CallFcm later posts the SDK start to the UI thread. There
 * InitSDKLocked feeds the lists and settings through a Java builder, keeps the SDK instance and
 * registers a listener that ends in OnFcm. The block behind `shared_` is common to both threads
 * and outlives the component while a posted start still holds it. The date lists must exist before
 * the SDK start, which passes on whatever they hold at that moment.
 */
#include "store/HYKBFcm.h"

#include "engine/Log.h"
#include "engine/SceneManager.h"

namespace torvane {
namespace {

constexpr const char* kLog = "store";
constexpr const char* kBuilder = "com.m3839.fcm.sdk.HykbFcmSDKConfig$Builder";
// The class of kBuilder again, in the descriptor form that JNI method signatures need: slashes for
// dots, between "L" and ";". The two constants have to change together.
constexpr const char* kBuilderType = "Lcom/m3839/fcm/sdk/HykbFcmSDKConfig$Builder;";
constexpr const char* kSdk = "com.m3839.fcm.sdk.HykbFcmSDK";
constexpr const char* kListener = "com.m3839.fcm.sdk.IHykbFcmListener";
constexpr const char* kLaunchActivity = "com.m3839.fcm.sdk.LaunchActivity";

}  // namespace

const std::vector<std::string>& HYKBFcm::HolidayDates() {
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<std::string> dates = {"2020-06-25", "2020-06-26", "2020-06-27", "2020-10-01",
                                                   "2020-10-02", "2020-10-03", "2020-10-04", "2020-10-05",
                                                   "2020-10-06", "2020-10-07", "2020-10-08"};
    return dates;
}

const std::vector<std::string>& HYKBFcm::WorkDayDates() {
    // Each of these falls on a weekend, so the weekday alone would not mark it as a working day.
    static const std::vector<std::string> dates = {"2020-06-28", "2020-09-27", "2020-10-10"};
    return dates;
}

// OpenFcm becomes a member of its own; changing it later leaves the copy inside setup_ as it was,
// and the methods here test the member.
HYKBFcm::HYKBFcm(Setup setup) : OpenFcm(setup.OpenFcm), setup_(std::move(setup)) {}

void HYKBFcm::Awake() {
    // Until this has run, a start posted by CallFcm finds no owner and does nothing.
    shared_->owner = this;
    SceneManager::DontDestroyOnLoad(GetNode());
}

JavaObject HYKBFcm::FcmSDKObject() const {
    // The UI thread writes this handle while holding the same mutex, so a caller may wait here
    // until a running start has finished.
    std::lock_guard lock(shared_->mutex);
    return shared_->fcmSDKObject;
}

void HYKBFcm::Start() {
    if (OnAndroid()) InitDayList();
}

// Needs a non-null bridge, which InitDayList has checked. If the Java list cannot be created the
// result is an empty handle, and no dates are added.
JavaObject HYKBFcm::NewDateList(const std::vector<std::string>& dates) {
    JavaObject list = setup_.bridge->NewObject("java.util.ArrayList", "()V");
    if (!list) return {};
    for (const std::string& date : dates) setup_.bridge->Call(list, "add", "(Ljava/lang/Object;)Z", {date});
    return list;
}

void HYKBFcm::InitDayList() {
    if (!OpenFcm || !OnAndroid()) return;
    Log::Info(kLog, "add holidayList------");
    holidayList = NewDateList(HolidayDates());
    workDayList = NewDateList(WorkDayDates());
    Log::Info(kLog, "add holidayList------finish");
}

void HYKBFcm::CallFcm() {
    if (!OpenFcm) return;
    if (!OnAndroid()) {
        Log::Info(kLog, "no anti-addiction service off Android");
        return;
    }
    // The task captures the shared block and not `this`, because the component may be destroyed
    // before the UI thread gets to it. The lock is held for the whole start, so OnDestroy cannot
    // run its body halfway through.
    setup_.bridge->RunOnUiThread([shared = shared_] {
        std::lock_guard lock(shared->mutex);
        if (shared->owner) shared->owner->InitSDKLocked();
    });
}

// For callers that do not hold the mutex. It is not recursive, so code already inside the lock,
// such as the task in CallFcm, has to call InitSDKLocked directly.
void HYKBFcm::InitSDK() {
    std::lock_guard lock(shared_->mutex);
    InitSDKLocked();
}

void HYKBFcm::InitSDKLocked() {
    if (!setup_.bridge) return;
    AndroidBridge& bridge = *setup_.bridge;
    JavaObject builder = bridge.NewObject(kBuilder, "()V");
    Log::Info(kLog, "Init hykb fcm start --------1");
    if (!builder) return;
    // Completes each setter's signature: "(" plus "F" plus this text reads as a method taking a
    // float and returning the builder.
    const std::string returnsBuilder = std::string(")") + kBuilderType;
    struct Step {
        const char* method;
        const char* parameter;
        JavaValue argument;
    };
    // The C++ type of each argument has to agree with the descriptor beside it: a float for F, a
    // string for String, a Java object for List.
    const Step steps[] = {
        {"setNormalPlayTime", "F", 1.5f},
        {"setHolidayPlayTime", "F", 1.5f},
        {"setNightStartTime", "Ljava/lang/String;", std::string("22")},
        {"setNightEndTime", "Ljava/lang/String;", std::string("8")},
        {"setDefaultPassword", "Ljava/lang/String;", setup_.defaultPassword},
        {"setContact", "Ljava/lang/String;", setup_.contact},
        {"setHolidayList", "Ljava/util/List;", holidayList},
        {"setWorkdayList", "Ljava/util/List;", workDayList},
    };
    for (const Step& step : steps) {
        // Each setter returns the builder; a failed one is logged by the bridge and the rest go on.
        JavaObject next = AsObject(bridge.Call(
            builder, step.method, std::string("(") + step.parameter + returnsBuilder, {step.argument}));
        // An empty result keeps the previous handle, so the next setter still has an object to be
        // called on.
        if (next) builder = next;
    }
    JavaObject config = AsObject(bridge.Call(builder, "build", "()Lcom/m3839/fcm/sdk/HykbFcmSDKConfig;"));
    JavaObject& fcmSDKObject = shared_->fcmSDKObject;
    fcmSDKObject = AsObject(bridge.CallStatic(kSdk, "getInstance", "()Lcom/m3839/fcm/sdk/HykbFcmSDK;"));
    if (!config || !fcmSDKObject) return;
    // Listener calls run on the main thread, where the handle is safe to test.
    Handle<HYKBFcm> self(this);
    shared_->listener =
        bridge.NewListener(kListener, [self](const std::string& method, const std::vector<JavaValue>& args) {
            HYKBFcm* fcm = self.Get();
            // The proxy receives the interface's calls by name; others than a two-argument onFcm
            // are dropped, as are calls arriving after the component is gone.
            if (!fcm || method != "onFcm" || args.size() != 2) return;
            const int* code = std::get_if<int>(&args[0]);
            const std::string* msg = std::get_if<std::string>(&args[1]);
            // An argument of an unexpected type becomes 0 or an empty text; code 0 then falls into
            // OnFcm's default branch and is only logged.
            fcm->OnFcm(code ? *code : 0, msg ? *msg : std::string());
        });
    bridge.Call(
        fcmSDKObject, "initSDK",
        "(Landroid/app/Activity;Lcom/m3839/fcm/sdk/HykbFcmSDKConfig;Lcom/m3839/fcm/sdk/IHykbFcmListener;)V",
        {bridge.CurrentActivity(), config, shared_->listener});
    bridge.Call(fcmSDKObject, "setDebug", "(Z)V", {true});
    Log::Info(kLog, "Init hykb fcm end --------");
}

void HYKBFcm::OnFcm(int code, const std::string& msg) {
    Log::Info(kLog, "code = {},msg = {}", code, msg);
    AndroidBridge* bridge = setup_.bridge;
    if (!bridge) return;
    switch (code) {
        case 1000: {
            // The static field is read before the current activity is finished. With no launch
            // object the activity is still finished, but neither `exit` nor quitApplication is
            // reached.
            JavaObject launch = AsObject(bridge->GetStaticField(kLaunchActivity, "launchActivity",
                                                                "Lcom/m3839/fcm/sdk/LaunchActivity;"));
            if (JavaObject activity = bridge->CurrentActivity()) bridge->Call(activity, "finish", "()V");
            if (!launch) {
                Log::Info(kLog, "launchobject 为空");
                return;
            }
            Log::Info(kLog, "launchobject 不为空");
            bridge->Call(launch, "exit", "()V");
            if (setup_.quitApplication) setup_.quitApplication();
            return;
        }
        // The three toasts say in turn that youth mode is off, that it is on, and that the game
        // has set no contact for recovering the password.
        case 1001:
            bridge->ShowToast("青少年模式已关闭");
            return;
        case 1002:
            bridge->ShowToast("青少年模式已开启");
            return;
        case 1003:
            bridge->ShowToast("游戏未设置找回密码联系方式");
            return;
        default:
            return;
    }
}

void HYKBFcm::OnDestroy() {
    std::lock_guard lock(shared_->mutex);
    // Cleared ahead of the early return, so a queued start is cancelled even when there is no SDK
    // instance to destroy.
    shared_->owner = nullptr;
    if (!OpenFcm || !shared_->fcmSDKObject || !setup_.bridge) return;
    setup_.bridge->Call(shared_->fcmSDKObject, "destroy", "()V");
    Log::Info(kLog, "destroy : 游戏对象被销毁了");
}

}  // namespace torvane
