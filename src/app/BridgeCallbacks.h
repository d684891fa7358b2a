// Runs, once a frame on the main thread, the calls the Android side's listeners made since the last
// frame on threads of their own (the bridge queued them). A root object: it survives scene changes.
#pragma once

#include "engine/Component.h"
#include "engine/SceneManager.h"
#include "platform/android/AndroidBridge.h"

namespace torvane {

class BridgeCallbacks : public Behaviour {
  public:
    BridgeCallbacks() = default;
    explicit BridgeCallbacks(AndroidBridge* bridge) : bridge_(bridge) {}

  protected:
    void Awake() override { SceneManager::DontDestroyOnLoad(GetNode()); }
    void Update() override {
        if (bridge_) bridge_->RunPendingCallbacks();
    }

  private:
    AndroidBridge* bridge_ = nullptr;
};

}  // namespace torvane
