// The HYKB store's game identifiers of the catalogue's titles that the store carries. Every other
// title, this one included, has none (the empty text): the version service answers for this title
// by the request's signature.
#pragma once

#include "app/EChannelType.h"

#include <string>

namespace torvane {

std::string StoreGameIdOf(EGameType game);

}  // namespace torvane
