// Pointer routing. The platform (or a test, or the headless driver) reports press, move and release
// in screen pixels (origin bottom left, y up); events are queued and dispatched at the start of the
// next frame. A press goes to the object under the pointer, found by the raycasters in order (the UI
// first, then the world through the camera). Once the pointer has moved `dragThreshold` pixels from
// the press, the pressed object gets a drag begin (at the press position, so a drag is measured from
// where the finger first touched), then a drag for each move, and a drag end at the release. A press
// released without dragging on the object it started on is a click. While a pointer is down, the
// object it is over gets an enter (just before the press) and an exit when the pointer moves off it
// (and an enter for the one it moves onto); a release is not an exit, as with a mouse.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Vector.h"

#include <functional>
#include <vector>

namespace torvane {

class Node;
class World;

struct PointerEvent {
    int pointerId = 0;
    Vec2 position;       // where the pointer is now
    Vec2 pressPosition;  // where it went down
};

// Implemented by components that react to the pointer; every method is optional.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual void OnPointerEnter(const PointerEvent&) {}
    virtual void OnPointerExit(const PointerEvent&) {}
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
};

// Makes a world object hittable: a box of `size` world units (before the node's scale) centred on it.
class PointerArea : public Component {
public:
    explicit PointerArea(Vec2 size) : size(size) {}
    Vec2 size;
    bool Contains(Vec3 worldPoint) const;
};

class PointerRouter {
public:
    using Raycaster = std::function<Node*(Vec2 screen)>;

    explicit PointerRouter(World& world);

    float dragThreshold = 10;

    void PointerDown(int pointerId, Vec2 screen);
    void PointerMove(int pointerId, Vec2 screen);
    void PointerUp(int pointerId, Vec2 screen);

    // Every UI raycaster is asked and the element drawn on top wins; the world's comes last.
    void AddRaycasterFirst(Raycaster raycaster);
    Node* Raycast(Vec2 screen) const;
    bool HasPendingEvents() const { return !queue_.empty(); }
    bool IsPointerDown() const { return !pointers_.empty(); }

    void Dispatch();  // called by the frame loop

private:
    enum class Kind { Down, Move, Up };
    struct Queued {
        Kind kind;
        int pointerId;
        Vec2 position;
    };
    struct Pointer {
        int id;
        Handle<Node> target;
        Vec2 pressPosition;
        bool dragging = false;
        Handle<Node> over;  // the object with a handler the pointer is over
    };

    Node* RaycastWorld(Vec2 screen) const;
    Pointer* Find(int id);
    void Send(Node* target, void (PointerHandler::*method)(const PointerEvent&), const PointerEvent& e);
    // The first object from `hit` upward that has an active handler, or nullptr.
    static Node* HandlerOf(Node* hit);
    void TrackOver(Pointer& pointer, Node* hit, const PointerEvent& e);

    World& world_;
    std::vector<Raycaster> raycasters_;
    std::vector<Queued> queue_;
    std::vector<Pointer> pointers_;
};

}  // namespace torvane
