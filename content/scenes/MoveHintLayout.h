#pragma once
// The "drag to move" hint of a first run, low on the canvas where the thumb rests.
namespace siphon {

class GameCanvas;
class MoveHint;
class PlayerCtrl;

MoveHint* BuildMoveHint(GameCanvas& canvas, PlayerCtrl* player);

}  // namespace siphon
