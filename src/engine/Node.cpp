/*
 * Keeps the node tree consistent while nodes are moved, reordered, switched and given components.
 * World position and scale are not stored but computed through the parents on each read, and
 * SetPosition converts back to local values. Activity in the hierarchy is stored, so a change is
 * pushed down the subtree, calling OnEnable and OnDisable on the way. Sequences, delayed calls and
 * destruction are handed to the World.
 */
#include "engine/Node.h"

#include "engine/World.h"

#include <algorithm>
#include <cassert>

namespace torvane {

Node::Node(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

Node::~Node() = default;

// Looks at direct children only; among equal names the first sibling wins.
Node* Node::FindChild(std::string_view name) const {
    for (auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

// A node counts as its own descendant, so the assert in SetParent also rejects making a node its
// own parent.
bool Node::IsDescendantOf(const Node& ancestor) const {
    for (const Node* n = this; n; n = n->parent_)
        if (n == &ancestor) return true;
    return false;
}

void Node::SetParent(Node& parent, bool keepWorldPosition) {
    assert(!parent.IsDescendantOf(*this) && "a node cannot become its own descendant");
    if (!parent_) return;  // the root stays the root
    // Read before the move, since both values are computed through the old parent.
    Vec3 worldPosition = Position();
    Vec3 worldScale = WorldScale();
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& c) { return c.get() == this; });
    // This local owns the node while it is in neither child list; erasing the slot without it
    // would destroy the node.
    std::unique_ptr<Node> self = std::move(*it);
    siblings.erase(it);
    parent_->TouchChildren();
    parent_ = &parent;
    parent.children_.push_back(std::move(self));
    parent.TouchChildren();
    if (keepWorldPosition) {
        localScale_ = Unscale(worldScale, parent.WorldScale());
        SetPosition(worldPosition);
    }
    // The new parent may differ in activity from the old one, which can enable or disable the
    // whole subtree.
    RefreshActiveInHierarchy();
}

void Node::SetAsLastSibling() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& c) { return c.get() == this; });
    std::rotate(it, it + 1, siblings.end());
    parent_->TouchChildren();
}

void Node::SetAsFirstSibling() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& c) { return c.get() == this; });
    std::rotate(siblings.begin(), it, it + 1);
    parent_->TouchChildren();
}

void Node::SetSiblingIndex(std::size_t index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& c) { return c.get() == this; });
    // The list includes this node, so size() - 1 cannot wrap. In A B C D, moving A to 2 gives B C
    // A D, and moving D to 1 gives A D B C; the other siblings keep their order.
    auto to = siblings.begin() + static_cast<std::ptrdiff_t>(std::min(index, siblings.size() - 1));
    if (to > it)
        std::rotate(it, it + 1, to + 1);
    else
        std::rotate(to, it, it + 1);
    parent_->TouchChildren();
}

std::size_t Node::SiblingIndex() const {
    if (!parent_) return 0;
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& c) { return c.get() == this; });
    return static_cast<std::size_t>(it - siblings.begin());
}

// The parent's scale stretches the offset: a parent at x 10 with world scale 2 puts a child at
// local x 3 at world x 16.
Vec3 Node::Position() const {
    if (!parent_) return localPosition_;
    return parent_->Position() + Scale(localPosition_, parent_->WorldScale());
}

void Node::SetPosition(Vec3 worldPosition) {
    if (!parent_) {
        localPosition_ = worldPosition;
        return;
    }
    localPosition_ = Unscale(worldPosition - parent_->Position(), parent_->WorldScale());
}

Vec3 Node::WorldScale() const {
    if (!parent_) return localScale_;
    return Scale(parent_->WorldScale(), localScale_);
}

void Node::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // The parent is told even when an inactive ancestor hides the node and its activity in the
    // hierarchy stays the same.
    if (parent_) parent_->TouchChildren();
    RefreshActiveInHierarchy();
}

void Node::RefreshActiveInHierarchy() {
    bool shouldBe = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    if (shouldBe != activeInHierarchy_) SetActiveInHierarchy(shouldBe);
}

void Node::SetActiveInHierarchy(bool active) {
    activeInHierarchy_ = active;
    // Sequences stop before any OnDisable runs. Delayed calls are not cancelled here.
    if (!active) world_->sequences_.StopAllOn(*this);
    for (auto& c : components_) {
        if (!c->enabled_) continue;
        // The enableNotified_ flag pairs the calls, so a component gets no second OnEnable without
        // an OnDisable between.
        if (active && !c->enableNotified_) {
            c->enableNotified_ = true;
            c->OnEnable();
        } else if (!active && c->enableNotified_) {
            c->enableNotified_ = false;
            c->OnDisable();
        }
    }
    // A child switched off itself is already inactive in the hierarchy, so its subtree needs no
    // visit.
    for (auto& child : children_)
        if (child->activeSelf_) child->SetActiveInHierarchy(active);
}

void Node::Destroy() { world_->ScheduleDestroy(*this); }

void Node::DestroyComponent(Component& component) {
    assert(component.node_ == this && "the component belongs to another object");
    world_->ScheduleDestroy(component);
}

std::size_t Node::NextComponentSlot() {
    static std::size_t next = 0;
    return next++;
}

void Node::TouchChildren() {
    ++childrenVersion_;
    world_->TouchStructure();
}

void Node::Attach(std::unique_ptr<Component> component) {
    // The cache also remembers failed lookups, which the new component could make wrong.
    lookupCache_.clear();
    world_->TouchStructure();
    Component& c = *component;
    // Set before Awake, so that Awake can already reach its node.
    c.node_ = this;
    components_.push_back(std::move(component));
    world_->Register(c);
    c.Awake();
    // Awake runs even on an inactive node, but OnEnable waits for activation. The flag is checked
    // in case Awake already caused the call.
    if (activeInHierarchy_ && c.enabled_ && !c.enableNotified_) {
        c.enableNotified_ = true;
        c.OnEnable();
    }
}

SequenceId Node::StartSequence(Sequence sequence) { return world_->sequences_.Start(*this, std::move(sequence)); }
void Node::StopAllSequences() { world_->sequences_.StopAllOn(*this); }
bool Node::HasSequences() const { return world_->sequences_.HasSequencesOn(*this); }

void Node::Invoke(std::string name, double delaySeconds, std::function<void()> call) {
    world_->invokes_.Add(*this, std::move(name), world_->now_ + SecondsToTicks(delaySeconds), std::move(call));
}
void Node::CancelInvoke(std::string_view name) { world_->invokes_.Cancel(*this, name); }
void Node::CancelInvoke() { world_->invokes_.CancelAllOn(*this); }
bool Node::IsInvoking(std::string_view name) const { return world_->invokes_.IsPending(*this, name); }
bool Node::IsInvoking() const { return world_->invokes_.HasAnyOn(*this); }

}  // namespace torvane
