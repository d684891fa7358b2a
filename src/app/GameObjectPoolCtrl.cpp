/*
 * Finds or makes pools by name in a map and passes its own holder node to each new one as the
 * parent. Pools are shared pointers, so one that a caller still holds outlives its removal from
 * the map. Destroy releases the pools before the holder they hang under.
 */
#include "app/GameObjectPoolCtrl.h"

#include "app/GameObjectPool.h"
#include "engine/Node.h"
#include "engine/World.h"

namespace torvane {

GameObjectPoolCtrl::GameObjectPoolCtrl(const std::string& name, Node* parent) : m_name(name) {
    World& world = parent ? parent->GetWorld() : World::Current();
    Node& root = world.CreateNode(name, parent);
    root.SetLocalPosition(Vec3::Zero());
    m_root = &root;
}

GameObjectPoolCtrl::~GameObjectPoolCtrl() = default;

std::shared_ptr<GameObjectPool> GameObjectPoolCtrl::GetPool(const std::string& name) {
    if (name.empty()) return nullptr;
    if (auto it = m_poolDic.find(name); it != m_poolDic.end()) return it->second;
    auto pool = std::make_shared<GameObjectPool>(name, this, m_root.Get());
    m_poolDic.emplace(name, pool);
    return pool;
}

void GameObjectPoolCtrl::ReleasePool(GameObjectPool* pool) {
    if (pool) pool->Release();
}

void GameObjectPoolCtrl::ReleasePool(const std::string& resource) {
    if (resource.empty()) return;
    auto it = m_poolDic.find(resource);
    if (it == m_poolDic.end()) return;
    // Released before it is erased. A later GetPool with this name makes a new pool, which a
    // holder of the old pointer does not share.
    it->second->Release();
    m_poolDic.erase(it);
}

void GameObjectPoolCtrl::ReleaseAll() {
    for (auto& [name, pool] : m_poolDic) pool->Release();
    m_poolDic.clear();
}

void GameObjectPoolCtrl::Destroy() {
    ReleaseAll();
    if (Node* root = m_root.Get()) root->Destroy();
    m_root = nullptr;
}

}  // namespace torvane
