// Templates ("prefabs"): builder functions registered under a resource path such as
// "UI/Panel/MessageBoxUI". Instantiating one runs its builder under a parent. A TemplateRef is the
// value a component keeps in place of an editor-set template field.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace torvane {

class Node;
class World;

using TemplateBuilder = std::function<Node&(World& world, Node& parent)>;

struct TemplateRef {
    std::string path;
    bool IsSet() const { return !path.empty(); }
};

class TemplateRegistry {
public:
    void Register(std::string path, TemplateBuilder builder);
    bool Has(std::string_view path) const;
    // Builds the template under `parent`; logs and returns nullptr for an unknown path.
    Node* Instantiate(std::string_view path, World& world, Node& parent) const;

private:
    std::unordered_map<std::string, TemplateBuilder> builders_;
};

// Creates an item from a template as a child of `parent` with local position zero, local scale one,
// active: the standard way the game creates its objects.
Node* CreateItem(const TemplateRef& ref, Node& parent);

}  // namespace torvane
