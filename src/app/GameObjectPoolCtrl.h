// The pools of one kind of object (models, effects, UI), by exact pool name, under one holder object
// named after the controller.
#pragma once

#include "engine/Handle.h"

#include <map>
#include <memory>
#include <string>

namespace torvane {

class GameObjectPool;
class Node;

class GameObjectPoolCtrl {
  public:
    GameObjectPoolCtrl(const std::string& name, Node* parent);
    ~GameObjectPoolCtrl();
    GameObjectPoolCtrl(const GameObjectPoolCtrl&) = delete;
    GameObjectPoolCtrl& operator=(const GameObjectPoolCtrl&) = delete;

    // The pool of that name, made on first use; nothing for an empty name.
    std::shared_ptr<GameObjectPool> GetPool(const std::string& name);
    // Releases the pool and keeps it.
    void ReleasePool(GameObjectPool* pool);
    // Releases the pool of that name and forgets it.
    void ReleasePool(const std::string& resource);
    void ReleaseAll();
    void Destroy();

    const std::string& Name() const { return m_name; }
    Node* Root() const { return m_root.Get(); }
    std::size_t PoolCount() const { return m_poolDic.size(); }

  private:
    std::string m_name;
    Handle<Node> m_root;
    std::map<std::string, std::shared_ptr<GameObjectPool>> m_poolDic;
};

}  // namespace torvane
