#pragma once
// The planet file's text: SaveData written as one compact JSON object with
// its keys in order, and read back from a file that may have been damaged.
#include <string>
#include <string_view>
#include <vector>

#include "game/core/SaveData.h"

namespace siphon {

/// Compact JSON; every float is written in the shortest form that reads back
/// to the same value.
std::string SaveDataText(const SaveData& data);
/// Appends the same text to `out` (reusing its capacity). With `chunkEntries`
/// the chunk list is made of those ready texts (each from AppendChunkText)
/// instead of data.digChuckDatas.
void AppendSaveDataText(const SaveData& data, std::string& out,
                        const std::vector<std::string>* chunkEntries = nullptr);
/// One entry of the chunk list.
void AppendChunkText(const std::string& name, const std::vector<float>& dug,
                     const std::vector<float>& digOre, std::string& out);

/// What a read found wrong, one line per problem, and which positional lists
/// could be used at all.
struct SaveReadReport {
    std::vector<std::string> problems;
    bool parsed = false;  ///< the text is a JSON object
};

/// Reads `text` over `out`, which should start as a fresh SaveData: a missing
/// key keeps its default; a damaged value keeps it too and is reported. Lists
/// whose positions carry meaning (power-ups, cash objects, dig objects) are
/// read whole or not at all; a damaged chunk entry keeps its place with an
/// empty name; a damaged loose piece or stack cost is dropped. Never throws.
SaveReadReport ReadSaveData(std::string_view text, SaveData& out);

}  // namespace siphon
