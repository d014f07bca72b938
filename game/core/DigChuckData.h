#pragma once
// One chunk's entry in the planet's save file: its name and copies of its
// per-tile soil and ore arrays.
#include <string>
#include <vector>

namespace siphon {

struct DigChuckData {
    std::string name;
    std::vector<float> dug;
    std::vector<float> digOre;
};

}  // namespace siphon
