// A pool of inactive scene objects of one kind. Recycled objects are switched off and parked under the
// pool's holder object (made on first use, named after the pool), oldest first, up to one more than
// `Size`; beyond that a recycled object is destroyed. Get hands out the oldest parked object that
// still exists, switched on again, or nothing (the caller then makes a new one). Recycling an object
// that is already parked is refused with a log line: parking it twice would hand it to two owners.
#pragma once

#include "engine/Handle.h"

#include <deque>
#include <string>

namespace torvane {

class GameObjectPoolCtrl;
class Node;

class GameObjectPool {
  public:
    static constexpr int kDefaultSize = 10;

    GameObjectPool(const std::string& name, GameObjectPoolCtrl* ctrl, Node* parent);
    ~GameObjectPool();
    GameObjectPool(const GameObjectPool&) = delete;
    GameObjectPool& operator=(const GameObjectPool&) = delete;

    Node* Get();
    void Recycle(Node* obj);
    // Destroys every parked object and the holder; the pool can be used again.
    void Release();

    const std::string& Name() const { return m_name; }
    int Size() const { return m_size; }
    void SetSize(int size) { m_size = size; }
    Node& Root();
    GameObjectPoolCtrl* Ctrl() const { return m_poolCtrl; }
    // Parked objects that still exist.
    int ParkedCount();

  private:
    void ForgetDestroyed();

    std::string m_name;
    int m_size = kDefaultSize;
    GameObjectPoolCtrl* m_poolCtrl = nullptr;
    Handle<Node> m_root;
    Handle<Node> m_rootParent;
    std::deque<Handle<Node>> m_GameObjectList;
};

}  // namespace torvane
