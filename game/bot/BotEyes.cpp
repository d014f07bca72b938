#include "game/bot/BotEyes.h"

#include "game/automation/AMUpgrader.h"
#include "game/automation/AutoMiner.h"
#include "game/automation/Spawner.h"
#include "game/automation/UpgradeRow.h"
#include "game/automation/WorkerController.h"
#include "game/core/GameCore.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/ChunkManager.h"
#include "game/economy/UpgradePoint.h"
#include "game/ore/DropPoint.h"
#include "game/ore/Ore.h"
#include "game/player/PlayerCtrl.h"
#include "game/terrain/DigChunk.h"
#include "game/terrain/DigManager.h"
#include "game/ui/GameCanvas.h"

namespace siphon {
namespace {

bool Live(const GameObject* o) {
    return o && !o->destroyed();
}

float Flat2(Vec3 a, Vec3 b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return dx * dx + dz * dz;
}

// Where a player stands to be inside a station: the middle of its trigger volume.
std::optional<Vec3> TriggerCentre(const Behaviour* station) {
    if (!station || !station->gameObject()->activeInHierarchy()) return std::nullopt;
    for (const Collider* c : station->gameObject()->GetComponentsInChildren<Collider>())
        if (c->isTrigger() && c->enabled()) return c->bounds().center();
    return station->transform().position();
}

}  // namespace

std::optional<long long> ParseCounter(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || !std::isfinite(value) || value < 0.0) return std::nullopt;
    double scale = 1.0;
    if (*end == 'K')
        scale = 1e3, ++end;
    else if (*end == 'M')
        scale = 1e6, ++end;
    if (*end != '\0') return std::nullopt;
    return std::llround(value * scale);
}

BotView BotEyes::Look() const {
    BotView v;
    ChunkManager* level = ChunkManager::Instance;
    if (!level || !level->player) return v;
    PlayerCtrl* player = level->player.Get();
    v.inLevel = true;
    const GameObject* body = player->PlayerDecoy ? player->PlayerDecoy.Get() : player->gameObject();
    v.player = body->transform().position();
    v.playerRotation = body->transform().rotation();
    v.joystick = player->joystick.Get();

    if (GameCanvas* canvas = level->gameCanvas.Get()) {
        if (canvas->CashText)
            if (auto cash = ParseCounter(canvas->CashText->text)) v.cash = *cash;
        if (canvas->ProgressFill) v.progress = canvas->ProgressFill->fillAmount;
        for (const Ref<GameObject>& star : canvas->Stars) v.stars += star && star->activeSelf();
    }
    // The pieces on the character's back are the stack's children; its size is
    // what the upgrade station's stack row promises at the current level.
    if (Behaviour* stack = level->stacker.component()) {
        for (Ore* ore : stack->gameObject()->GetComponentsInChildren<Ore>())
            v.stacked += ore->isStacked;
        v.capacity =
            level->CoefData.P_StackerCountCoef.GetGeneratedValue(level->StackerLevel, 10, 0);
    }
    v.upgradeAffordable = level->UpgradeHighLight && level->UpgradeHighLight->activeSelf();
    if (UpgradePoint* up = level->upgradePoint.Get())
        v.upgradePopup = up->UIPopUp && up->UIPopUp->activeInHierarchy();
    if (const auto* pad = dynamic_cast<const Spawner*>(level->spawner.component())) {
        v.unlockOpen = pad->gameObject()->activeInHierarchy() && pad->Cost > 0;
        v.unlockAffordable = v.unlockOpen && v.cash >= pad->Cost;
    }
    if (const AutoMiner* miner = Miner()) v.pilePieces = miner->pileCount();
    if (WorkerController* workers = Workers()) {
        v.hirePopup = workers->UIPopUp && workers->UIPopUp->activeInHierarchy();
        const GameCore* core = GameCore::Instance();
        const int planet = core ? core->CurLevel : 1;
        // What the station's rows will say once it is opened.
        const bool first = workers->W1Level == 1 && PlanetCap(level->levelLimits.W1Limits, planet) >= 1;
        const bool second =
            workers->W2Level == 1 && PlanetCap(level->levelLimits.W2Limits, planet) >= 1;
        v.hireOpen = first || second;
        v.hireAffordable = (first && v.cash >= workers->W1Price()) ||
                           (second && v.cash >= workers->W2Price());
    }
    return v;
}

GameObject* BotEyes::NearestSoil(Vec3 from, const GameObject* skip) const {
    ChunkManager* level = ChunkManager::Instance;
    GameObject* best = nullptr;
    float bestD = std::numeric_limits<float>::max();
    auto scan = [&](const DigChunk& chunk) {
        for (const Ref<GameObject>& m : chunk.VerCol) {
            GameObject* marker = m.Get();
            if (!Live(marker) || marker == skip) continue;
            const float d = Flat2(marker->transform().position(), from);
            if (d < bestD) bestD = d, best = marker;
        }
    };
    if (level)
        for (const Ref<DigChunk>& c : level->LoadedChunks)
            if (c) scan(*c);
    // Nothing awake nearby: head for the nearest soil anywhere on the planet.
    if (!best && DigManager::Instance)
        for (const Ref<DigChunk>& c : DigManager::Instance->digChunks)
            if (c) scan(*c);
    return best;
}

GameObject* BotEyes::NearestGem(Vec3 from, float radius, const GameObject* skip) const {
    ChunkManager* level = ChunkManager::Instance;
    if (!level || !level->OresSet) return nullptr;
    GameObject* best = nullptr;
    float bestD = radius * radius;
    for (Transform* child : level->OresSet->transform().children()) {
        GameObject* o = child->gameObject();
        if (!Live(o) || o == skip || !o->activeInHierarchy()) continue;
        const Ore* ore = o->GetComponent<Ore>();
        if (!ore || !ore->landed() || ore->isStacked || ore->isMined) continue;
        const float d = Flat2(o->transform().position(), from);
        if (d < bestD) bestD = d, best = o;
    }
    return best;
}

std::optional<Vec3> BotEyes::SellPoint() const {
    return TriggerCentre(FindObjectOfType<DropPoint>());
}

std::optional<Vec3> BotEyes::CashPickup() const {
    ChunkManager* level = ChunkManager::Instance;
    return TriggerCentre(level ? level->gears.component() : nullptr);
}

std::optional<Vec3> BotEyes::UpgradeSpot() const {
    return TriggerCentre(Upgrades());
}

UpgradePoint* BotEyes::Upgrades() const {
    ChunkManager* level = ChunkManager::Instance;
    return level ? level->upgradePoint.Get() : nullptr;
}

const AutoMiner* BotEyes::Miner() const {
    ChunkManager* level = ChunkManager::Instance;
    const auto* station = level ? dynamic_cast<const AMUpgrader*>(level->aMUpgrader.component()) : nullptr;
    return station ? station->miner.Get() : nullptr;
}

WorkerController* BotEyes::Workers() const {
    ChunkManager* level = ChunkManager::Instance;
    return level ? dynamic_cast<WorkerController*>(level->workerController.component()) : nullptr;
}

std::optional<Vec3> BotEyes::MinerPad() const {
    ChunkManager* level = ChunkManager::Instance;
    return level ? TriggerCentre(level->spawner.component()) : std::nullopt;
}

std::optional<Vec3> BotEyes::MinerPile() const {
    const AutoMiner* miner = Miner();
    return miner ? TriggerCentre(miner) : std::nullopt;
}

std::optional<Vec3> BotEyes::WorkerSpot() const {
    return TriggerCentre(Workers());
}

bool BotEyes::HireButton(Vec2& screenPos) const {
    const WorkerController* workers = Workers();
    if (!workers) return false;
    for (const auto& [level, button] : {std::pair{workers->W1Level, &workers->W1Up},
                                        std::pair{workers->W2Level, &workers->W2Up}}) {
        const Button* b = button->Get();
        if (level != 1 || !b || !b->IsInteractable()) continue;
        const auto* rect = b->GetComponent<RectTransform>();
        if (!rect) continue;
        screenPos = rect->ScreenRect().center();
        return true;
    }
    return false;
}

bool BotEyes::CheapestBuyButton(Vec2& screenPos) const {
    const UpgradePoint* up = Upgrades();
    if (!up) return false;
    const std::array<std::pair<const Ref<Button>*, const Ref<Text>*>, 3> rows = {
        {{&up->SuckerUp, &up->SuckerCost},
         {&up->StackUp, &up->StackerCost},
         {&up->SpeedUp, &up->SpeedCost}}};
    long long cheapest = std::numeric_limits<long long>::max();
    bool found = false;
    for (const auto& [button, cost] : rows) {
        const Button* b = button->Get();
        if (!b || !b->IsInteractable()) continue;
        const Text* label = cost->Get();
        const auto price = label ? ParseCounter(label->text) : std::nullopt;
        const long long p = price.value_or(std::numeric_limits<long long>::max() - 1);
        const auto* rect = b->GetComponent<RectTransform>();
        if (!rect || p >= cheapest) continue;
        cheapest = p;
        screenPos = rect->ScreenRect().center();
        found = true;
    }
    return found;
}

}  // namespace siphon
