// A planet scene. The terrain, the player, the stations and the save manager
// join it as they are built; the level state works with whatever is there.
#include "content/models/BaseOutpost.h"
#include "content/models/PlayerSetup.h"
#include "content/persistence/LevelSave.h"
#include "content/planets/PlanetWorld.h"
#include "content/scenes/CashBonusLayout.h"
#include "content/scenes/CashFlightLayout.h"
#include "content/scenes/CoinPanelLayout.h"
#include "content/scenes/DailyRewardPanel.h"
#include "content/scenes/DebugPanel.h"
#include "content/scenes/DungeonScene.h"
#include "content/scenes/DungeonSceneParts.h"
#include "content/scenes/GameCanvasLayout.h"
#include "content/scenes/LevelAudio.h"
#include "content/scenes/MoveHintLayout.h"
#include "content/scenes/QuestPanelLayout.h"
#include "content/scenes/Scenes.h"
#include "content/scenes/TunedAssets.h"
#include "content/scenes/TutorialSetup.h"
#include "content/stations/AutoMinerStation.h"
#include "content/stations/BonusEntryGate.h"
#include "content/stations/PetStation.h"
#include "content/stations/PlanetStations.h"
#include "content/stations/PowerUpPads.h"
#include "content/stations/RocketPad.h"
#include "content/stations/ShopStation.h"
#include "content/stations/StationSign.h"
#include "content/stations/UpgradeStation.h"
#ifdef SIPHON_NAVIGATION
#include "content/stations/WorkerStation.h"
#endif
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Animation.h"
#include "engine/ui/FloatingJoystick.h"
#include "game/automation/AutoMiner.h"
#include "game/automation/Spawner.h"
#ifdef SIPHON_NAVIGATION
#include "game/automation/Worker.h"
#include "game/automation/WorkerController.h"
#endif
#include "game/core/IdleChecker.h"
#include "game/economy/UpgradePoint.h"
#include "game/levels/ChunkManager.h"
#include "game/meta/CashTutorial.h"
#include "game/meta/PetController.h"
#include "game/meta/Shop.h"
#include "game/ore/GemPool.h"
#include "game/persistence/OreManager.h"
#include "game/persistence/SaveDataManager.h"
#include "game/player/PlayerCtrl.h"
#include "game/powerups/BlackHole.h"
#include "game/selling/DropPoint.h"
#include "game/selling/Gears.h"
#include "game/sidelevels/DungeonPortal.h"
#include "game/ui/AudioManager.h"
#include "game/ui/CounterFlight.h"
#include "game/ui/GameCanvas.h"
#include "game/worlds/Rocket.h"

namespace siphon {
// Builds the level in dependency order: canvas and audio first, then the level manager that points
// at them, then the world, the player and the stations. Later steps take what earlier ones return,
// so moving a call up can leave it with nothing to link to. Stations stand at spots named by the
// world, and most have a fixed fallback place.
void BuildPlanetScene(int planet, bool dev) {
    LevelCanvas ui = BuildGameCanvas(planet);
    AudioManager* audio = BuildAudioManager();
    auto* gems = GameObject::Create("GemPool")->AddComponent<GemPool>();
    GameObject* ores = GameObject::Create("OresSet");

    GameObject* levelObject = GameObject::Create("ChunkManager");
    auto* level = levelObject->AddComponent<ChunkManager>();
    level->gameCanvas = ui.canvas;
    // Canvas and level point at each other: the level shows things on the canvas, and the canvas
    // reaches the bombs through the level.
    ui.canvas->bombs = level;
    level->audioManager = audio;
    level->OresSet = ores;
    level->gemPool = gems;
    level->CoefData = TunedGameCoef();
    level->tuning = TunedGameTuning();
    level->levelLimits = TunedLevelLimits();
    level->StarUnlock = {ui.starUnlock[0], ui.starUnlock[1]};
    level->Crown = ui.crown;
    level->fossilHighlight = ui.fossilHighlight;
    // A child of the level object, unlike the ore set and gem pool, which are separate objects.
    level->fossilPoint = GameObject::Create("FossilPoint", &levelObject->transform());
    level->UpgradeHighLight = ui.upgradeMarker;
    level->UpHLanim = ui.upgradeMarkerAnim;
    level->NoADs = ui.noAds;
    // The world can come back null, so later code tests it before asking for a spot.
    auto world = AddPlanetWorld(planet, *level);
    PlayerRig rig = AddPlayer(*SceneManager::GetActiveScene(), *level, ui.canvas, world.get());
    auto* idle = levelObject->AddComponent<IdleChecker>();
    // The idle checker watches the player's own joystick; with no player it gets an empty
    // reference.
    idle->joystick = rig.player ? rig.player->joystick : Ref<FloatingJoystick>();
    PlanetStations stations = AddPlanetStations(*level, world.get(), rig, ui.canvas);
    // The pattern for the stations below: look up a named spot if there is a world, and otherwise
    // use a fixed position. Without an UpgradePoint spot the station stands at (3, 0, 0).
    const PlanetSpot* upgrade = world ? world->FindSpot("Station", "UpgradePoint") : nullptr;
    UpgradePoint* upgradePoint = BuildUpgradeStation(
        *level, ui.canvas, upgrade ? upgrade->position : Vec3(3.0f, 0.0f, 0.0f));
    const PlanetSpot* shop = world ? world->FindSpot("Station", "Shop") : nullptr;
    Shop* shopStation = BuildShopStation(*level, rig.player, ui.canvas,
                                         shop ? shop->position : Vec3(-3.0f, 0.0f, 0.0f));
    const PlanetSpot* pets = world ? world->FindSpot("Station", "PetStation") : nullptr;
    const PetStationParts petStation = BuildPetStation(
        *level, rig.player, ui.canvas, pets ? pets->position : Vec3(-3.0f, 0.0f, 3.0f));
    if (ui.canvas) {
        // The sell sign depends on a drop point having been built; the upgrade station is always
        // there to carry its sign.
        if (stations.dropPoint)
            AddStationSign(*stations.dropPoint->gameObject(), *ui.canvas, "SELL");
        AddStationSign(*upgradePoint->gameObject(), *ui.canvas, "UPGRADE");
        BuildMoveHint(*ui.canvas, rig.player);
    }
    const PlanetSpot* pad = world ? world->FindSpot("Station", "Rocket") : nullptr;
    const PlanetSpot* start = world ? world->FindSpot("Station", "PlayerStart") : nullptr;
    // The landing place also anchors the rocket pad's fallback. With a start at (2, 0, 1) and no
    // Rocket spot, the pad stands at (8, 0, 1); with neither spot, it stands at (6, 0, 0).
    const Vec3 landing = start ? start->position : Vec3(0.0f);
    const RocketPadParts rocket =
        BuildRocketPad(*level, ui.canvas, rig.follow, pad ? pad->position : landing + Vec3(6, 0, 0),
                       landing, kMaxLevel);
    // Repeats the rocket pad's position expression, fallback included, so both get the same place.
    // Change the two together.
    if (world) BuildOutpost(*world, pad ? pad->position : landing + Vec3(6, 0, 0), ui.canvas);
    // Stays null unless the tutorial is built below; the cash tutorials receive it either way.
    const Tut* tour = nullptr;
    // This gate has no fallback place: a world without a BonusEntry spot gets no bonus entry.
    if (const PlanetSpot* gate = world ? world->FindSpot("Station", "BonusEntry") : nullptr)
        BuildBonusEntry(*level, ui.canvas, gate->position);
    // The tutorial belongs to planet 1 alone. It needs the finished stations as targets, so it
    // comes after they are built, and a missing drop point or rocket is passed as null.
    if (planet == 1 && ui.canvas) {
        TutorialStations shown;
        shown.selling = stations.dropPoint ? stations.dropPoint->gameObject() : nullptr;
        shown.upgrade = upgradePoint->gameObject();
        shown.shop = shopStation->gameObject();
        shown.rocket = rocket.rocket ? rocket.rocket->gameObject() : nullptr;
        tour = BuildTutorial(*level, *ui.canvas, rig.follow, stations.stacker,
                             rig.player ? rig.player->gameObject() : nullptr, shown);
    }
#ifdef SIPHON_NAVIGATION
    const PlanetSpot* hire = world ? world->FindSpot("Station", "WorkerStation") : nullptr;
    // Workers unload at the drop point, or at the origin when there is none.
    const Vec3 unloadAt =
        stations.dropPoint ? stations.dropPoint->transform().position() : Vec3(0.0f);
    WorkerStationParts workers = BuildWorkerStation(
        *level, ui.canvas, world.get(), hire ? hire->position : Vec3(-3.0f, 0.0f, 0.0f), unloadAt);
#endif
    const PlanetSpot* minerSpot = world ? world->FindSpot("Station", "AutoMinerPad") : nullptr;
    AutoMinerParts miner = BuildAutoMiner(*level, ui.canvas, stations.stacker,
                                          minerSpot ? minerSpot->position : Vec3(0.0f, 0.0f, 4.0f));
    // Comes after the workers and the miner are built, because the ore manager reached through the
    // save is given links to them next.
    SaveDataManager* save = AddLevelSave(*level);
    if (OreManager* saved = save ? save->oreManager.Get() : nullptr) {
#ifdef SIPHON_NAVIGATION
        // Worker links exist only in builds with navigation; the miner link after them is made in
        // both.
        saved->worker1Stacker = workers.workers[0]->stacker.Get();
        saved->worker2Stacker = workers.workers[1]->stacker.Get();
#endif
        saved->autoMiner = miner.miner;
    }
    const PowerUpPads powerUps =
        AddPowerUpPads(*level, world.get(), rig, stations, ui.canvas, *save);
    // Gathers the stations the cash tutorials can point at. The black hole entry is set only if
    // the pads made one.
    EarnedStations earned;
    if (powerUps.tools.blackHole) earned.BlackHole = powerUps.tools.blackHole->gameObject();
    earned.Marker = powerUps.tools.blackHoleMarker;
    earned.Pet = petStation.station->gameObject();
    earned.PetHidden = petStation.placeholder;
    // Remains null in builds without navigation, so the call below can stay the same for both.
    GameObject* workerStation = nullptr;
#ifdef SIPHON_NAVIGATION
    workerStation = workers.station->gameObject();
#endif
    BuildCashTutorials(*level, ui.canvas, rig.player ? rig.player->gameObject() : nullptr,
                       workerStation, miner.pad ? miner.pad->gameObject() : nullptr, earned, tour);
    AddLevelQuests(*ui.canvas, *level);
    // The portal is placed relative to the player's start, so a planet without that spot gets none
    // even if it has a dungeon.
    if (PlanetHasDungeonEntry(planet) && ui.canvas && start) {
        // Beside the start and at the height of the ground there: a start at x 0, z 0 puts the
        // portal at x 1.3, z 2.4.
        const Vec3 at(start->position.x + 1.3f, start->surfaceY, start->position.z + 2.4f);
        DungeonPortal* entry =
            BuildDungeonPortal(true, at, ui.canvas->gameObject()->transform(), *level);
        AddStationSign(*entry->gameObject(), *ui.canvas, "DUNGEON");
    }
    BuildDailyRewardPanel(*ui.canvas, *level);
    if (ui.canvas) {
        BuildCashBonus(*ui.canvas, stations.gears);
        // The flight of cash is tied to the gears, so it is built only when they exist.
        if (stations.gears) stations.gears->flight = BuildCashFlight(*ui.canvas);
        // Last, so the open panel and its coins cover every popup.
        GameObject* stick =
            rig.player && rig.player->joystick ? rig.player->joystick->gameObject() : nullptr;
        BuildCoinPanel(*ui.canvas, *level, stick);
    }
    // The dev flag is used nowhere else in this function.
    BuildDebugPanel(*level, dev, rocket.rocket);
}

}  // namespace siphon
