// A behaviour attached to a scene object. The world calls the lifecycle in this order: Awake when the
// component is added; OnEnable whenever it becomes active and enabled; Start once, in the first frame
// it is active; Update and LateUpdate every frame while active; OnDisable when it stops being active;
// OnDestroy when its object is destroyed (at the end of the frame of the Destroy call).
#pragma once

#include "engine/Handle.h"

namespace torvane {

class Node;
class World;

class Component : public Object {
public:
    ~Component() override = default;

    Node& GetNode() const { return *node_; }
    World& GetWorld() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class Node;
    friend class World;

    Node* node_ = nullptr;
    bool enabled_ = true;
    bool started_ = false;
    bool enableNotified_ = false;  // OnEnable ran without a matching OnDisable
};

}  // namespace torvane
