// One loaded scene and its frame loop. The world owns the object tree, the running sequences, the
// delayed calls, the tweens, the pointer routing, the camera, the templates and the game's random
// generator. Time is given, never read: each Step() is one fixed frame of 1/30 s, so tests and the
// headless driver step to any moment, and the windowed game calls Step() from real time.
//
// A frame: pointer events, Start of new components, Update, sequences, delayed calls, tweens,
// LateUpdate, end-of-frame resumes, deferred destroys.
#pragma once

#include "engine/Camera.h"
#include "engine/DelayedCalls.h"
#include "engine/GameTime.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Sequence.h"
#include "engine/Templates.h"
#include "engine/Tween.h"

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace torvane {

class World {
public:
    World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    // The world the game runs in: the last one created that still exists. Singletons resolve here.
    static World& Current();
    static bool HasCurrent();

    Node& Root() { return *root_; }
    // A new active node under `parent` (the root when null).
    Node& CreateNode(std::string name, Node* parent = nullptr);

    void Step();
    void StepFrames(int frames);
    // Steps until at least `seconds` of game time have passed.
    void StepSeconds(double seconds);

    Ticks Now() const { return now_; }
    double Time() const { return TicksToSeconds(now_); }
    std::int64_t Frame() const { return frame_; }

    SequenceScheduler& Sequences() { return sequences_; }
    DelayedCalls& Invokes() { return invokes_; }
    TweenManager& Tweens() { return tweens_; }
    PointerRouter& Input() { return input_; }
    OrthoCamera& Camera() { return camera_; }
    TemplateRegistry& Templates() { return templates_; }

    RandomSource& Random() { return *random_; }
    // The world does not own an injected generator; it must outlive its use.
    void SetRandom(RandomSource& random) { random_ = &random; }

    // True while anything of the subtree under `node` is pending: a sequence or delayed call on one of
    // its objects, or a tween of one of them.
    bool HasActivityUnder(const Node& node) const;

    // The first component of type T in the scene (depth first), or nullptr.
    template <typename T>
    T* FindComponent() const {
        return FindIn<T>(*root_);
    }

    // The first object of the scene named `name` (depth first) that is not being destroyed, or nullptr.
    Node* FindNode(std::string_view name) const;

    // Single instances recorded for this world (see Singleton); a destroyed one reads as none.
    Component* RecordedSingleton(std::type_index type) const;
    void RecordSingleton(std::type_index type, Component* instance);

    // Changes whenever any object is created, moved in the tree, switched on or off, destroyed, or
    // gets a component: walks of the tree may cache what they found until it changes.
    std::uint64_t StructureVersion() const { return structureVersion_; }
    void TouchStructure() { ++structureVersion_; }

    // The hittable world objects, for the pointer routing.
    const std::vector<PointerArea*>& PointerAreas() const { return pointerAreas_; }

private:
    friend class Node;
    friend class Component;

    template <typename T>
    static T* FindIn(const Node& node) {
        if (node.IsDestroying()) return nullptr;
        if (T* t = node.GetComponent<T>()) return t;
        for (auto& child : node.Children())
            if (T* t = FindIn<T>(*child)) return t;
        return nullptr;
    }

    friend class PointerArea;
    void Register(Component& c);
    void Unregister(Component& c);
    void ScheduleDestroy(Node& node);
    void ScheduleDestroy(Component& component);
    void DestroyNow(Component& component);
    void FlushDestroys();
    void DestroyNow(Node& node);
    void TearDown(Node& node);
    void SyncClock(bool inFrame, bool inEndOfFrame);

    std::int64_t frame_ = 0;
    std::uint64_t structureVersion_ = 0;
    Ticks now_ = 0;
    SequenceScheduler sequences_;
    DelayedCalls invokes_;
    TweenManager tweens_{&frame_};
    OrthoCamera camera_;
    TemplateRegistry templates_;
    SeededRandom defaultRandom_{0};
    RandomSource* random_ = &defaultRandom_;
    std::vector<Behaviour*> behaviours_;  // null slots are compacted after each frame
    std::vector<PointerArea*> pointerAreas_;
    std::vector<Handle<Node>> pendingDestroy_;
    std::vector<Handle<Component>> pendingComponentDestroy_;
    std::unordered_map<std::type_index, Handle<Component>> singletons_;
    std::unique_ptr<Node> root_;
    PointerRouter input_{*this};
};

}  // namespace torvane
