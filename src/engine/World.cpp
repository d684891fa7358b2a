/*
 * Runs the fixed frame and manages how the object tree is built and destroyed. Step() advances the
 * clock and drives behaviours, sequences, delayed calls and tweens in turn, while destroy requests
 * collect in two queues that FlushDestroys() empties at the frame's end. Behaviours sit in a flat
 * list of raw pointers that Register() and Unregister() maintain. The frame loop walks that list
 * by index, so a removed entry becomes a null slot and is compacted after the flush.
 */
#include "engine/World.h"

#include <algorithm>
#include <cassert>

namespace torvane {

namespace {
// Live worlds in creation order; the newest is current.
std::vector<World*>& LiveWorlds() {
    static std::vector<World*> worlds;
    return worlds;
}
}  // namespace

World& World::Current() {
    assert(!LiveWorlds().empty() && "no world exists");
    return *LiveWorlds().back();
}

bool World::HasCurrent() { return !LiveWorlds().empty(); }

World::World() : root_(std::make_unique<Node>(*this, "Scene")) { LiveWorlds().push_back(this); }

Component* World::RecordedSingleton(std::type_index type) const {
    auto it = singletons_.find(type);
    return it == singletons_.end() ? nullptr : it->second.Get();
}

void World::RecordSingleton(std::type_index type, Component* instance) { singletons_[type] = instance; }

World::~World() {
    // From here on Current() no longer resolves to this world, even for the OnDestroy callbacks
    // that run below.
    std::erase(LiveWorlds(), this);
    // Sequences first: their frames may refer to components that the tree teardown destroys.
    sequences_.StopAll();
    // Callbacks run while the nodes are still allocated; the memory goes in the separate step
    // after.
    TearDown(*root_);
    root_.reset();
}

Node& World::CreateNode(std::string name, Node* parent) {
    Node& owner = parent ? *parent : *root_;
    auto node = std::make_unique<Node>(*this, std::move(name));
    node->parent_ = &owner;
    node->activeInHierarchy_ = owner.activeInHierarchy_;
    // Taken before the move: the node stays at its heap address, so the reference holds even when
    // children_ reallocates.
    Node& ref = *node;
    owner.children_.push_back(std::move(node));
    owner.TouchChildren();
    return ref;
}

void World::SyncClock(bool inFrame, bool inEndOfFrame) { sequences_.SetClock(now_, frame_, inFrame, inEndOfFrame); }

void World::Step() {
    ++frame_;
    now_ = frame_ * kTicksPerFrame;
    SyncClock(true, false);

    input_.Dispatch();

    // The count is fixed before the walk, so a behaviour added by a Start or Update waits for the
    // next frame. Indexing is required because such an addition may reallocate the list.
    std::size_t count = behaviours_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* c = behaviours_[i];
        if (!c || !c->IsActiveAndEnabled()) continue;
        if (!c->started_) {
            c->started_ = true;
            c->Start();
            // Start may have removed or disabled this very component. The slot is compared first,
            // so that c is not dereferenced once it has been unregistered.
            if (behaviours_[i] != c || !c->IsActiveAndEnabled()) continue;
        }
        c->Update();
    }

    sequences_.RunDue();
    invokes_.RunDue(now_);
    tweens_.Update(kTicksPerFrame);

    // Counted again, but behaviours added since the first walk have not started and are skipped.
    // Running after the tweens lets LateUpdate see the values they set this frame.
    count = behaviours_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* c = behaviours_[i];
        if (c && c->started_ && c->IsActiveAndEnabled()) c->LateUpdate();
    }

    SyncClock(true, true);
    sequences_.RunEndOfFrame();
    FlushDestroys();
    // Compacting must wait until the flush is over, since destroying components leaves further
    // null slots.
    std::erase(behaviours_, nullptr);
    SyncClock(false, false);
}

void World::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) Step();
}

void World::StepSeconds(double seconds) {
    // Whole frames are stepped, so the clock may pass the end: 0.05 s from a frame boundary takes
    // two frames of 1/30 s. Zero or negative seconds step nothing.
    Ticks end = now_ + SecondsToTicks(seconds);
    while (now_ < end) Step();
}

void World::Register(Component& c) {
    if (auto* b = dynamic_cast<Behaviour*>(&c)) behaviours_.push_back(b);
    if (auto* area = dynamic_cast<PointerArea*>(&c)) pointerAreas_.push_back(area);
}

void World::Unregister(Component& c) {
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        auto it = std::find(behaviours_.begin(), behaviours_.end(), b);
        if (it != behaviours_.end()) *it = nullptr;  // the frame loop may be walking the list
    }
    if (auto* area = dynamic_cast<PointerArea*>(&c)) std::erase(pointerAreas_, area);
}

void World::ScheduleDestroy(Node& node) {
    // The flag doubles as the duplicate check and hides the node, with its subtree, from
    // FindNode() at once, although it is freed later. The root is refused because DestroyNow()
    // needs a parent.
    if (node.destroying_ || &node == root_.get()) return;
    node.destroying_ = true;
    pendingDestroy_.push_back(&node);
}

void World::ScheduleDestroy(Component& component) {
    Handle<Component> handle(&component);
    if (std::find(pendingComponentDestroy_.begin(), pendingComponentDestroy_.end(), handle) ==
        pendingComponentDestroy_.end())
        pendingComponentDestroy_.push_back(handle);
}

void World::FlushDestroys() {
    // OnDestroy of one object may destroy others; keep going until nothing is left.
    while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) {
        // Each queue is moved into a local batch, so a callback can queue more work without
        // disturbing the loop over it; the outer loop picks that up.
        auto components = std::move(pendingComponentDestroy_);
        pendingComponentDestroy_.clear();
        for (auto& handle : components)
            if (Component* component = handle.Get()) DestroyNow(*component);
        auto pending = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        // The handle reads null if an earlier entry already tore this node down, as when a parent
        // and its child are both queued and the parent comes first.
        for (auto& handle : pending)
            if (Node* node = handle.Get()) DestroyNow(*node);
    }
}

void World::DestroyNow(Component& component) {
    Node& node = component.GetNode();
    if (component.enableNotified_) {
        component.enableNotified_ = false;
        component.OnDisable();
    }
    component.OnDestroy();
    // Handles must stop resolving before the object is unregistered and freed, but after
    // OnDestroy, which may still use them.
    component.EndLifetime();
    Unregister(component);
    auto& list = node.components_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& c) { return c.get() == &component; });
    // Ownership moves to a local so the component outlives its removal from the list and is freed
    // on return. The node's lookup cache is cleared because it could still point at it.
    std::unique_ptr<Component> owned = std::move(*it);
    list.erase(it);
    node.lookupCache_.clear();
    TouchStructure();
}

// Ends the lifetimes of the whole subtree first, then unlinks the node from its parent, so
// callbacks still see the tree connected.
void World::DestroyNow(Node& node) {
    TearDown(node);
    Node* parent = node.parent_;
    auto& siblings = parent->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& c) { return c.get() == &node; });
    std::unique_ptr<Node> owned = std::move(*it);
    siblings.erase(it);
    parent->TouchChildren();
    // `owned` frees the subtree here.
}

// Works depth first, children before the node's own components, and frees no memory. Sequences,
// delayed calls and tweens are stopped before OnDisable and OnDestroy, so none of them stays
// pending on a dead node. Clearing enableNotified_ before OnDisable keeps that callback from being
// delivered twice.
void World::TearDown(Node& node) {
    node.destroying_ = true;
    for (auto& child : node.children_) TearDown(*child);
    sequences_.StopAllOn(node);
    invokes_.CancelAllOn(node);
    tweens_.KillAllOn(node);
    for (auto& c : node.components_) {
        if (c->enableNotified_) {
            c->enableNotified_ = false;
            c->OnDisable();
        }
        c->OnDestroy();
        c->EndLifetime();
        Unregister(*c);
    }
    node.EndLifetime();
}

bool World::HasActivityUnder(const Node& node) const {
    // The pending entries are few; asking each for its ancestry beats walking the subtree.
    auto under = [&](const Node& n) { return n.IsDescendantOf(node); };
    return sequences_.AnyOwner(under) || invokes_.AnyOwner(under) || tweens_.AnyTarget(under);
}

namespace {

Node* FindNamed(Node& node, std::string_view name) {
    // A node being destroyed cuts off its whole subtree, including descendants not yet flagged
    // themselves.
    if (node.IsDestroying()) return nullptr;
    if (node.Name() == name) return &node;
    for (auto& child : node.Children())
        if (Node* found = FindNamed(*child, name)) return found;
    return nullptr;
}

}  // namespace

Node* World::FindNode(std::string_view name) const { return FindNamed(*root_, name); }

}  // namespace torvane
