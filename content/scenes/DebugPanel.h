#pragma once
// The level's debug panel: cheat buttons behind a small "DEV" button that
// shows only in a --dev run, or once the hidden tap code has been entered in
// the two top corners.
namespace siphon {

class ChunkManager;
class GameObject;
class Rocket;

struct DebugPanel {
    GameObject* canvas = nullptr;
    GameObject* devButton = nullptr;  ///< opens the panel
    GameObject* panel = nullptr;      ///< the cheat buttons, hidden until opened
};

/// `rocket` (may be null) takes the player to the drop level.
DebugPanel BuildDebugPanel(ChunkManager& level, bool dev, Rocket* rocket = nullptr);

}  // namespace siphon
