// The rating panel's action: the present title's page where its channel sells it. On Google Play and
// the App Store that is the market page (`openOnMarket`, the catalogue's); everywhere else the page
// in the HYKB store app.
#pragma once

#include <functional>

namespace torvane {

class World;

void RateOnStore(World& world, const std::function<void()>& openOnMarket);

}  // namespace torvane
