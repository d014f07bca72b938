#pragma once
// How a pad shows the cool-down left: whole minutes, ":", two-digit seconds
// (75.5 s reads "1:15").
#include <string>

namespace siphon {

std::string CoolDownText(float seconds);

}  // namespace siphon
