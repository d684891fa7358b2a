// Scenes: subtrees of the world's root, each built by a builder registered under the scene's name.
// One scene is active. A scene may be loaded in the background: it is built a frame after the call,
// under an inactive root, and replaces the active scene only once its activation is allowed, so
// nothing of it starts, updates or draws before then. Objects made persistent (DontDestroyOnLoad)
// move under a holder drawn beneath every scene and survive the change; the replaced scene is
// destroyed at the end of the frame of the change.
//
// The manager is a single instance of its world (a bare object made on first use).
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace torvane {

class Node;

// A background load, as the caller sees it.
class SceneLoad {
  public:
    // While false the built scene waits; set it to let the scene replace the active one.
    bool allowSceneActivation = true;
    // Built and waiting (or already active).
    bool IsBuilt() const { return built_; }
    // The scene has replaced the one before.
    bool IsDone() const { return done_; }

  private:
    friend class SceneManager;
    bool built_ = false;
    bool done_ = false;
};

class SceneManager : public Component {
  public:
    using Builder = std::function<void(Node& sceneRoot)>;

    static constexpr std::string_view kPersistentName = "DontDestroyOnLoad";

    void Register(std::string name, Builder builder);
    bool Has(std::string_view name) const;

    // Builds the scene now and makes it the active one in place of the current one. False (logged)
    // for an unknown name.
    bool LoadScene(std::string_view name);
    // Starts a background load (see above); nullptr (logged) for an unknown name.
    std::shared_ptr<SceneLoad> LoadSceneAsync(std::string_view name);

    // The root of the active scene, nullptr before the first.
    Node* ActiveScene() const { return active_.Get(); }

    // Moves `node` (with its subtree) under the persistent holder, keeping where it is on screen.
    static void DontDestroyOnLoad(Node& node);

    // Used by the background load.
    static void MarkBuilt(SceneLoad& load);
    static void MarkDone(SceneLoad& load);

  private:
    Node& Build(std::string_view name, const Builder& builder);
    void Activate(Node& scene);

    std::unordered_map<std::string, Builder> builders_;
    Handle<Node> active_;
};

}  // namespace torvane
