#pragma once
// A short word ("SELL", "SHOP") over a station, readable from the follow
// camera's usual distance: a canvas label that tracks the station on screen.
#include <string>

namespace siphon {

class GameCanvas;
class GameObject;

void AddStationSign(GameObject& station, GameCanvas& canvas, const std::string& word);

}  // namespace siphon
