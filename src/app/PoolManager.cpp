/*
 * Ties three pool controllers to a scene object looked up by name; Init can follow Release,
 * because Release empties the pointers that Init tests.
 */
#include "app/PoolManager.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/World.h"

#include <string_view>

namespace torvane {
void PoolManager::Init() {
    Node* root = GetWorld().FindNode(kRootName);
    if (!root) {
        Log::Error("pool", "没有找到对象池GameObject");
        return;
    }
    m_root = root;
    // A controller that already exists is kept, so a repeated Init does not replace its pool.
    if (!ModelControler) ModelControler = std::make_unique<GameObjectPoolCtrl>("Model", root);
    if (!EffectControler) EffectControler = std::make_unique<GameObjectPoolCtrl>("Effect", root);
    if (!UIControler) UIControler = std::make_unique<GameObjectPoolCtrl>("UI", root);
}

void PoolManager::Release() {
    for (auto* controller : {&ModelControler, &EffectControler, &UIControler}) {
        if (!*controller) continue;
        (*controller)->Destroy();
        controller->reset();
    }
}

}  // namespace torvane
