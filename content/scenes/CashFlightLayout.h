#pragma once
// The layer of the level's canvas where the conveyor's bills fly into the
// cash counter.
namespace siphon {

class CounterFlight;
class GameCanvas;

/// Builds it on the canvas, aimed at the cash counter.
CounterFlight* BuildCashFlight(GameCanvas& canvas);

}  // namespace siphon
