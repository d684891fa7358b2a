/*
 * Keeps a table of named builders and swaps whole node subtrees in as the active scene. Both load
 * paths go through Build and then Activate; the background path places them in a sequence on the
 * manager's node and lets the caller hold back the second step through the shared SceneLoad. The
 * active root is held by handle, so it reads as null once that node is gone.
 */
#include "engine/SceneManager.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Sequence.h"
#include "engine/World.h"

namespace torvane {

// The load's flags are private to SceneLoad, which befriends only the manager; the free coroutine
// below reaches them through these two functions.
void SceneManager::MarkBuilt(SceneLoad& load) {
    load.built_ = true;
}
void SceneManager::MarkDone(SceneLoad& load) {
    load.done_ = true;
}

namespace {

// The load runs on the manager's own object, which belongs to no scene, so a scene change never
// stops it.
Sequence BackgroundLoad(std::shared_ptr<SceneLoad> load, std::function<Node&()> build,
                        std::function<void(Node&)> activate) {
    // Runs at once inside LoadSceneAsync, so waiting here lets that call return before the builder
    // does its work. The parameters are held by value in the coroutine frame, which keeps the load
    // alive even if the caller drops its pointer.
    co_await NextFrame();
    Node& scene = build();
    SceneManager::MarkBuilt(*load);
    while (!load->allowSceneActivation) co_await NextFrame();
    activate(scene);
    SceneManager::MarkDone(*load);
}

}  // namespace

void SceneManager::Register(std::string name, Builder builder) {
    builders_[std::move(name)] = std::move(builder);
}

bool SceneManager::Has(std::string_view name) const {
    return builders_.count(std::string(name)) > 0;
}

Node& SceneManager::Build(std::string_view name, const Builder& builder) {
    Node& scene = GetWorld().CreateNode(std::string(name));
    // Has to precede the builder: components it adds would otherwise join an active node.
    scene.SetActive(false);
    builder(scene);
    return scene;
}

void SceneManager::Activate(Node& scene) {
    if (Node* old = active_.Get(); old && old != &scene) old->Destroy();
    active_ = &scene;
    scene.SetActive(true);
}

bool SceneManager::LoadScene(std::string_view name) {
    auto it = builders_.find(std::string(name));
    if (it == builders_.end()) {
        Log::Error("scene", "no scene named \"{}\"", name);
        return false;
    }
    Activate(Build(name, it->second));
    return true;
}

std::shared_ptr<SceneLoad> SceneManager::LoadSceneAsync(std::string_view name) {
    auto it = builders_.find(std::string(name));
    if (it == builders_.end()) {
        Log::Error("scene", "no scene named \"{}\"", name);
        return nullptr;
    }
    auto load = std::make_shared<SceneLoad>();
    // An owned copy, because the view may no longer be valid a frame later when the build lambda
    // runs.
    std::string key(name);
    GetNode().StartSequence(BackgroundLoad(
        load, [this, key]() -> Node& { return Build(key, builders_.at(key)); },
        [this](Node& scene) { Activate(scene); }));
    return load;
}

void SceneManager::DontDestroyOnLoad(Node& node) {
    World& world = node.GetWorld();
    Node* holder = world.Root().FindChild(kPersistentName);
    if (!holder) {
        holder = &world.CreateNode(std::string(kPersistentName));
        holder->SetAsFirstSibling();  // drawn beneath the scenes
    }
    // A node already directly under the holder is left alone, so repeated calls change nothing.
    if (node.Parent() != holder) node.SetParent(*holder);
}

}  // namespace torvane
