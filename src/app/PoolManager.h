// The pools of scene objects of the whole game (single instance): three controllers, for models,
// effects and UI, under the scene object named "PoolManager", from Init until Release.
#pragma once

#include "app/GameObjectPoolCtrl.h"
#include "engine/Component.h"
#include "engine/Handle.h"

#include <memory>

namespace torvane {

class PoolManager : public Component {
  public:
    static constexpr int GameObjectPoolSize = 10;
    static constexpr const char* kRootName = "PoolManager";

    Handle<Node> m_root;
    std::unique_ptr<GameObjectPoolCtrl> ModelControler;
    std::unique_ptr<GameObjectPoolCtrl> EffectControler;
    std::unique_ptr<GameObjectPoolCtrl> UIControler;

    void Init();
    void Release();

  protected:
    void OnDestroy() override { Release(); }
};

}  // namespace torvane
