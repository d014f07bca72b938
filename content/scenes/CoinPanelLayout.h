#pragma once
// The level-complete coin panel with its multiplier strip, and the coin
// burst that flies into the coin counter whenever coins are granted.
namespace siphon {

class Behaviour;
class CoinPanel;
class GameCanvas;
class GameObject;

/// Builds both on the canvas and links them to it: the level opens the panel
/// at the third star, and every coin grant plays the burst. `wallet` is the
/// level's coin payee; `joystick` comes back when the panel closes.
CoinPanel* BuildCoinPanel(GameCanvas& canvas, Behaviour& wallet, GameObject* joystick);

}  // namespace siphon
