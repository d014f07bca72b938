#pragma once
// What the drop level and the dungeons ask of the application core: the
// start and end reports, lifting the loading cover, and the ways out. They
// reach the core only through these, so the side levels' shared way back
// to the planet can take them over here without touching the levels. Each
// one does nothing when a side level runs without a core.
namespace siphon::sidelevel {

bool HasCore();
/// "optionalLevelStarted" with the level's number and kind ("bonus", "dungeon").
void ReportStart(int id, const char* type);
/// "optionalLevelCompleted" likewise.
void ReportComplete(int id, const char* type);
/// Lifts the loading cover once the side level is set up.
void LiftLoadingCover();
/// The "levelEnd" interstitial, then the current planet.
void ReturnToPlanet();
/// The "levelEnd" interstitial, then the next dungeon in turn.
void EnterDungeon();
/// The dungeon the core loaded last, 1..3 (1 without a core).
int CurrentDungeon();

}  // namespace siphon::sidelevel
