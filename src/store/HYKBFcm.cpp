#include "store/HYKBFcm.h"

#include "engine/SceneManager.h"

namespace torvane {

void HYKBFcm::Awake() {
    SceneManager::DontDestroyOnLoad(GetNode());
}

}  // namespace torvane
