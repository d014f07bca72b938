#pragma once
// The drop level (build index kMaxLevel + 2): a walkable floor around a
// grated hole, a chute under it down to the collector, the exit pad, and
// three layouts of crates over the grate with valuables on top, taken in
// turn on each visit.
namespace siphon {

class DropSet;
class GameObject;
class Transform;

void BuildDropLevelScene();

/// Layout `index` (0..2) under `parent`, hidden; the DropSet lists its valuables.
DropSet* BuildDropLayout(int index, Transform& parent);
/// How many layouts BuildDropLayout knows.
inline constexpr int kDropLayouts = 3;

}  // namespace siphon
