#pragma once
// The looping preview cards of the side levels, drawn with canvas shapes: the
// drop level (the character falling through a rain of gems), the bonus level
// (a bank bursting into bills that fly to the counter) and the dungeon (a
// chest opening on a spray of coins).
namespace siphon {

class SideLevelPreview;
class Transform;

/// Builds the three cards under `parent` (hidden) and a preview that plays them.
SideLevelPreview* BuildSideLevelPreview(Transform& parent);

}  // namespace siphon
