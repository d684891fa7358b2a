/*
 * Calls the GDT view manager's static getInstance anew for each request and passes it the activity
 * held in one static field. If no manager comes back, ShowView does nothing and NewAdContainer
 * returns an empty object.
 */
#include "ads/AndroidDemoUtils.h"

namespace torvane {
namespace {

constexpr const char* kViewManager = "com.qq.e.union.demo.UnionAdViewManager";

JavaObject ViewManager(AndroidBridge& bridge) {
    return AsObject(
        bridge.CallStatic(kViewManager, "getInstance", "()Lcom/qq/e/union/demo/UnionAdViewManager;"));
}

}  // namespace

JavaObject AndroidDemoUtils::GetActivity(AndroidBridge& bridge) {
    // An empty answer is not remembered: the next call asks the bridge again, until an activity is
    // found.
    if (!activity) activity = bridge.CurrentActivity();
    return activity;
}

void AndroidDemoUtils::ShowView(AndroidBridge& bridge, const JavaObject& view, bool isWrapContent) {
    JavaObject manager = ViewManager(bridge);
    if (!manager) return;
    bridge.Call(manager, "showAdView", "(Landroid/app/Activity;Landroid/view/View;Z)V",
                {GetActivity(bridge), view, isWrapContent});
}

JavaObject AndroidDemoUtils::NewAdContainer(AndroidBridge& bridge) {
    JavaObject manager = ViewManager(bridge);
    if (!manager) return {};
    return AsObject(bridge.Call(manager, "newFrameLayout",
                                "(Landroid/app/Activity;)Landroid/widget/FrameLayout;",
                                {GetActivity(bridge)}));
}

}  // namespace torvane
