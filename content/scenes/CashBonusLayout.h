#pragma once
// The cash-bonus offer in the right-hand button column, and its timer in the
// same place while the bonus runs.
namespace siphon {

class BonusCashButton;
class GameCanvas;
class Gears;

/// Builds both on the canvas; `gears` (the selling conveyor) pays the extra
/// bills. Null when the level has no conveyor: there is nothing to offer.
BonusCashButton* BuildCashBonus(GameCanvas& canvas, Gears* gears);

}  // namespace siphon
