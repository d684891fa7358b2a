// The desktop's Android bridge: there is no Android side, so every class is missing and every call
// gives nothing. Toasts become log lines ("show toast : " + text), UI-thread work runs at once.
#pragma once

#include "platform/android/AndroidBridge.h"

namespace torvane {

class NoAndroidBridge : public AndroidBridge {
  public:
    bool Available() const override { return false; }
    bool HasClass(const std::string&) override { return false; }
    JavaObject NewObject(const std::string&, const std::string&, const std::vector<JavaValue>&) override {
        return {};
    }
    std::optional<JavaValue> CallStatic(const std::string&, const std::string&, const std::string&,
                                        const std::vector<JavaValue>&) override {
        return std::nullopt;
    }
    std::optional<JavaValue> Call(const JavaObject&, const std::string&, const std::string&,
                                  const std::vector<JavaValue>&) override {
        return std::nullopt;
    }
    std::optional<JavaValue> GetStaticField(const std::string&, const std::string&,
                                            const std::string&) override {
        return std::nullopt;
    }
    JavaObject CurrentActivity() override { return {}; }
    void RunOnUiThread(std::function<void()> work) override;
    JavaObject NewListener(const std::string&, ListenerCall) override { return {}; }
    void ShowToast(const std::string& text) override;
    void RunPendingCallbacks() override {}
};

}  // namespace torvane
