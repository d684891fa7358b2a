// A part attached to a scene object. The world calls its lifecycle in this order: Awake when the
// component is added; OnEnable whenever it becomes active and enabled; OnDisable when it stops being
// active; OnDestroy when its object is destroyed (at the end of the frame of the Destroy call).
// A Behaviour also takes part in every frame: Start once, in the first frame it is active, then
// Update and LateUpdate each frame while active. Only behaviours cost anything per frame.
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
    inline bool IsActiveAndEnabled() const;  // defined in Node.h

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class Node;
    friend class World;

    Node* node_ = nullptr;
    bool enabled_ = true;
    bool enableNotified_ = false;  // OnEnable ran without a matching OnDisable
};

class Behaviour : public Component {
protected:
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}

private:
    friend class World;
    bool started_ = false;
};

}  // namespace torvane
