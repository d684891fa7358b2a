// A scene object: name, parent and children (sibling order is drawing order), local position and
// scale, world position, active flag (own and in the hierarchy) and components. Nodes are owned by
// their parent, and the roots by the World; Destroy is deferred to the end of the frame.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Sequence.h"
#include "engine/Vector.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace torvane {

class World;

class Node : public Object {
public:
    Node(World& world, std::string name);
    ~Node() override;

    World& GetWorld() const { return *world_; }
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Hierarchy
    Node* Parent() const { return parent_; }
    const std::vector<std::unique_ptr<Node>>& Children() const { return children_; }
    std::size_t ChildCount() const { return children_.size(); }
    Node* Child(std::size_t index) const { return children_[index].get(); }
    Node* FindChild(std::string_view name) const;
    // Moves this node under `parent` as its last child. With `keepWorldPosition` the node stays where
    // it is on screen; otherwise its local values are kept.
    void SetParent(Node& parent, bool keepWorldPosition = true);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // Moves this node to `index` among its siblings (the last place when past the end).
    void SetSiblingIndex(std::size_t index);
    std::size_t SiblingIndex() const;
    bool IsDescendantOf(const Node& ancestor) const;
    // Changes whenever a child is added, removed, reordered or switched on or off.
    std::uint64_t ChildrenVersion() const { return childrenVersion_; }

    // Transform (no rotation in this game)
    Vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) { localPosition_ = p; }
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) { localScale_ = s; }
    Vec3 Position() const;  // world
    void SetPosition(Vec3 worldPosition);
    Vec3 WorldScale() const;

    // Activity
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool IsDestroying() const { return destroying_; }
    void Destroy();

    // Components
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    // Answers are remembered per type until a component is added, so asking every frame (layout,
    // pointer routing) costs an index, not a walk of dynamic casts.
    template <typename T>
    T* GetComponent() const {
        std::size_t slot = ComponentSlot<T>();
        if (slot < lookupCache_.size() && lookupCache_[slot] != kNotLookedUp) return static_cast<T*>(lookupCache_[slot]);
        T* found = nullptr;
        for (auto& c : components_)
            if ((found = dynamic_cast<T*>(c.get()))) break;
        if (slot >= lookupCache_.size()) lookupCache_.resize(slot + 1, kNotLookedUp);
        lookupCache_[slot] = found;
        return found;
    }
    template <typename T>
    T* GetComponentInParent() const {
        for (const Node* n = this; n; n = n->parent_)
            if (auto* t = n->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    // Removes one component at the end of the frame, the way Destroy removes the whole object.
    void DestroyComponent(Component& component);

    // Timed sequences run on this node
    SequenceId StartSequence(Sequence sequence);
    void StopAllSequences();
    bool HasSequences() const;

    // Delayed calls by name
    void Invoke(std::string name, double delaySeconds, std::function<void()> call);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;
    bool IsInvoking() const;

private:
    friend class World;

    static inline void* const kNotLookedUp = reinterpret_cast<void*>(~std::uintptr_t{0});
    static std::size_t NextComponentSlot();
    template <typename T>
    static std::size_t ComponentSlot() {
        static const std::size_t slot = NextComponentSlot();
        return slot;
    }

    void Attach(std::unique_ptr<Component> component);
    // The children changed (added, removed, reordered, switched on or off).
    void TouchChildren();
    void RefreshActiveInHierarchy();
    void SetActiveInHierarchy(bool active);

    World* world_;
    std::string name_;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Vec3 localPosition_{};
    Vec3 localScale_ = Vec3::One();
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
    std::uint64_t childrenVersion_ = 0;
    mutable std::vector<void*> lookupCache_;  // by component slot: the T* found, or kNotLookedUp
};

inline bool Component::IsActiveAndEnabled() const {
    return enabled_ && node_->ActiveInHierarchy() && !node_->IsDestroying();
}

}  // namespace torvane
