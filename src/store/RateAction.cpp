/*
 * Takes channel and title from Main, then hands over either to the caller's callback or to
 * HYKBManager; an empty callback is logged and nothing opens.
 */
#include "store/RateAction.h"

#include "app/HYKBManager.h"
#include "app/Main.h"
#include "engine/Log.h"
#include "engine/Singleton.h"

namespace torvane {

void RateOnStore(World& world, const std::function<void()>& openOnMarket) {
    Main& main = Singleton<Main>::Instance(world);
    if (main.channelType == EChannelType::AppleStore || main.channelType == EChannelType::GooglePlay) {
        if (openOnMarket)
            openOnMarket();
        else
            Log::Error("store", "no market page for {} in this build", Name(main.gameType));
        return;
    }
    HYKBManager& store = Singleton<HYKBManager>::Instance(world);
    // A title that has no store id passes the empty text on.
    store.OpenOnHYKBApp(HYKBManager::GetHYKBGameId(main.gameType));
}

}  // namespace torvane
