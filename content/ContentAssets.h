#pragma once
// The data assets of content/assets (tuned numbers, settings), compiled into
// the game so that they are found wherever the binary runs.
#include <optional>
#include <string_view>
#include <vector>

namespace siphon {

/// The text of the asset file `name` ("gamecoef.json"); nothing, with a log
/// line, for a name that is not an asset.
std::optional<std::string_view> AssetText(std::string_view name);
std::vector<std::string_view> AssetNames();

namespace detail {
struct EmbeddedAsset {
    std::string_view name;
    std::string_view text;
};
extern const EmbeddedAsset kEmbeddedAssets[];
extern const int kEmbeddedAssetCount;
}  // namespace detail

}  // namespace siphon
