/*
 * Looks up a builder by resource path and runs it under a parent. CreateItem then brings whatever
 * the builder returned into one standard state.
 */
#include "engine/Templates.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/World.h"

namespace torvane {

void TemplateRegistry::Register(std::string path, TemplateBuilder builder) {
    builders_[std::move(path)] = std::move(builder);
}

// The map is keyed by std::string, hence the temporary copy.
bool TemplateRegistry::Has(std::string_view path) const { return builders_.contains(std::string(path)); }

Node* TemplateRegistry::Instantiate(std::string_view path, World& world, Node& parent) const {
    auto it = builders_.find(std::string(path));
    if (it == builders_.end()) {
        Log::Error("engine", "no template at {}", path);
        return nullptr;
    }
    return &it->second(world, parent);
}

Node* CreateItem(const TemplateRef& ref, Node& parent) {
    World& world = parent.GetWorld();
    Node* item = world.Templates().Instantiate(ref.path, world, parent);
    if (!item) return nullptr;
    if (item->Parent() != &parent) item->SetParent(parent, false);
    // Overrides any transform the builder left. Activation comes last, when parent, position and
    // scale are already settled.
    item->SetLocalPosition(Vec3::Zero());
    item->SetLocalScale(Vec3::One());
    item->SetActive(true);
    return item;
}

}  // namespace torvane
