#pragma once
// The short number form of the counters on screen (the level state's
// numFormator): "K" above 1000, "M" above 1000000, at most one decimal.
#include <string>

namespace siphon {

/// 1060 gives "1.1K", 2500000 gives "2.5M", 950 gives "950".
std::string ShortNumber(int i);

}  // namespace siphon
