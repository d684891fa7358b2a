/*
 * Keeps recycled nodes in a queue of handles: Recycle switches a node off and appends it, Get
 * takes from the front and switches it on. A parked node can be destroyed from elsewhere, so dead
 * handles are swept out or skipped before one is counted or handed out. The holder node is made
 * when Root is first called.
 */
#include "app/GameObjectPool.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/World.h"

#include <algorithm>

namespace torvane {

GameObjectPool::GameObjectPool(const std::string& name, GameObjectPoolCtrl* ctrl, Node* parent) {
    if (name.empty()) return;
    m_poolCtrl = ctrl;
    m_name = name;
    m_rootParent = parent;
}

GameObjectPool::~GameObjectPool() = default;

Node& GameObjectPool::Root() {
    // A holder that is gone or being destroyed is replaced, which lets the pool work again after
    // Release.
    if (Node* root = m_root.Get(); root && !root->IsDestroying()) return *root;
    Node* parent = m_rootParent.Get();
    World& world = parent ? parent->GetWorld() : World::Current();
    Node& root = world.CreateNode(m_name, parent);
    root.SetLocalPosition(Vec3::Zero());
    m_root = &root;
    return root;
}

void GameObjectPool::ForgetDestroyed() {
    std::erase_if(m_GameObjectList, [](const Handle<Node>& h) { return !h.IsAlive() || h->IsDestroying(); });
}

int GameObjectPool::ParkedCount() {
    ForgetDestroyed();
    return static_cast<int>(m_GameObjectList.size());
}

void GameObjectPool::Recycle(Node* obj) {
    if (!obj) return;
    ForgetDestroyed();
    Handle<Node> handle(obj);
    if (std::find(m_GameObjectList.begin(), m_GameObjectList.end(), handle) != m_GameObjectList.end()) {
        Log::Error("pool", "pool {}: {} is already parked, not parked again", m_name, obj->Name());
        return;
    }
    // "More than": the pool parks one beyond its size.
    if (static_cast<int>(m_GameObjectList.size()) > m_size) {
        // With the default size of 10, an 11th node still parks (10 > 10 is false) and a 12th is
        // destroyed.
        obj->Destroy();
        return;
    }
    obj->SetActive(false);
    obj->SetParent(Root(), false);
    m_GameObjectList.push_back(handle);
}

Node* GameObjectPool::Get() {
    while (!m_GameObjectList.empty()) {
        Handle<Node> oldest = m_GameObjectList.front();
        m_GameObjectList.pop_front();
        Node* obj = oldest.Get();
        if (!obj || obj->IsDestroying()) continue;  // destroyed while parked
        // Get does not change the parent: the node stays under the holder until the caller moves
        // it.
        obj->SetActive(true);
        return obj;
    }
    return nullptr;
}

void GameObjectPool::Release() {
    for (auto& parked : m_GameObjectList)
        if (Node* obj = parked.Get()) obj->Destroy();
    m_GameObjectList.clear();
    if (Node* root = m_root.Get()) root->Destroy();
    m_root = nullptr;
}

}  // namespace torvane
