/*
 * Finds assets by scanning the table compiled into the binary; a name must match exactly, and the
 * first match wins.
 */
#include "content/ContentAssets.h"

#include "engine/core/Log.h"

namespace siphon {

std::optional<std::string_view> AssetText(std::string_view name) {
    for (int i = 0; i < detail::kEmbeddedAssetCount; ++i)
        if (detail::kEmbeddedAssets[i].name == name) return detail::kEmbeddedAssets[i].text;
    Log::Error("Asset \"{}\" is not part of this build", name);
    return std::nullopt;
}

// Names come in table order and view the table's text without copying it.
std::vector<std::string_view> AssetNames() {
    std::vector<std::string_view> names;
    for (int i = 0; i < detail::kEmbeddedAssetCount; ++i)
        names.push_back(detail::kEmbeddedAssets[i].name);
    return names;
}

}  // namespace siphon
