#include "ads/SDKManager.h"

#include "engine/SceneManager.h"

namespace torvane {

void SDKManager::Awake() {
    SceneManager::DontDestroyOnLoad(GetNode());
}

}  // namespace torvane
