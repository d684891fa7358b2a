// Test helper: a behaviour that writes every lifecycle call it receives into a shared list, tagged
// with its name, and can run a hook from Update or LateUpdate (to destroy or reparent from inside a
// callback, as game code does). The list must outlive the world: its teardown still reports.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"

namespace torvane::test {

using Calls = std::vector<std::string>;

class Probe : public Behaviour {
  public:
    Probe(Calls& calls, std::string tag) : calls_(calls), tag_(std::move(tag)) {}

    std::function<void(Probe&)> onUpdate;
    std::function<void(Probe&)> onLateUpdate;
    std::function<void(Probe&)> onDestroy;
    int updates = 0;

  protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override {
        Note("OnDestroy");
        if (onDestroy) onDestroy(*this);
    }
    void Start() override { Note("Start"); }
    void Update() override {
        ++updates;
        Note("Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override {
        Note("LateUpdate");
        if (onLateUpdate) onLateUpdate(*this);
    }

  private:
    void Note(const char* call) { calls_.push_back(tag_ + "." + call); }

    Calls& calls_;
    std::string tag_;
};

}  // namespace torvane::test
