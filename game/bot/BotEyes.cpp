/*
 * Reads the running planet and its screen into a BotView, and answers where to walk and what to
 * tap. Look has to run first on a new planet, because it looks up the selling station and the shop
 * that the sell and shop queries use afterwards. The other stations are reached through the
 * current ChunkManager at each call. A missing object gives an empty, null, zero or false answer,
 * and the button queries write screenPos only when they return true.
 */
#include "game/bot/BotEyes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/automation/AMUpgrader.h"
#include "game/automation/AutoMiner.h"
#include "game/automation/CappedUpgrade.h"
#include "game/automation/Spawner.h"
#ifdef SIPHON_NAVIGATION
#include "game/automation/WorkerController.h"
#endif
#include "game/core/GameCore.h"
#include "game/core/PrefKeys.h"
#include "game/economy/UpgradePoint.h"
#include "game/levels/ChunkManager.h"
#include "game/meta/Shop.h"
#include "game/meta/ShopItem.h"
#include "game/ore/Ore.h"
#include "game/player/PlayerCtrl.h"
#include "game/selling/DropPoint.h"
#include "game/selling/Gears.h"
#include "game/terrain/DigChunk.h"
#include "game/terrain/DigManager.h"
#include "game/terrain/Digger.h"
#include "game/ui/GameCanvas.h"
#include "game/worlds/Rocket.h"

namespace siphon {
namespace {

bool Live(const GameObject* o) {
    return o && !o->destroyed();
}

// Squared distance over the ground, height left out: (3, 9, 4) seen from the origin gives 25.
// Compare it with squared limits only.
float Flat2(Vec3 a, Vec3 b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return dx * dx + dz * dz;
}

// A station's pad: its trigger volume, where a player walks in.
std::optional<BotZone> TriggerZone(const Behaviour* station) {
    if (!station || !station->gameObject()->activeInHierarchy()) return std::nullopt;
    // The first enabled trigger wins. A station without one still has a place to walk to, its own
    // position, but no volume, and Touches then falls back on a small circle.
    for (const Collider* c : station->gameObject()->GetComponentsInChildren<Collider>())
        if (c->isTrigger() && c->enabled()) return BotZone{c->bounds().center(), c};
    return BotZone{station->transform().position(), nullptr};
}

std::optional<Vec3> TriggerCentre(const Behaviour* station) {
    const auto zone = TriggerZone(station);
    return zone ? std::optional<Vec3>(zone->centre) : std::nullopt;
}

}  // namespace

// A box is tested in its own axes so that a turned pad keeps its true outline; any other volume is
// taken as a circle around the centre.
bool BotZone::Touches(Vec3 at, float radius) const {
    if (const auto* box = dynamic_cast<const BoxCollider*>(volume)) {
        // In the pad's own axes; its height does not matter from above.
        const Vec3 local = box->transform().InverseTransformPoint(at) - box->center();
        const Vec3 half = 0.5f * box->size();
        // The radius widens the box on each side and the corners stay square: an unscaled 4 by 2
        // pad and a radius of 0.5 touch up to 2.5 and 1.5 from the middle.
        return std::abs(local.x) <= half.x + radius && std::abs(local.z) <= half.z + radius;
    }
    const Vec3 extent = volume ? volume->bounds().extents() : Vec3(0.5f);
    const float dx = at.x - centre.x, dz = at.z - centre.z;
    // The smaller extent keeps the circle from reaching past the short side of the bounds. With no
    // volume the extent is 0.5, so a radius of 0.3 touches within 0.8.
    const float r = std::min(extent.x, extent.z) + radius;
    return dx * dx + dz * dz <= r * r;
}

// For "1.1K" strtod reads 1.1 and stops at the K, which sets the scale to 1000, and the product is
// rounded to 1100. The result is only as exact as the label.
std::optional<long long> ParseCounter(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // An unmoved end pointer means no number was read. strtod also accepts "inf" and "nan", which
    // llround could not turn into a whole number.
    if (end == text.c_str() || !std::isfinite(value) || value < 0.0) return std::nullopt;
    double scale = 1.0;
    if (*end == 'K')
        scale = 1e3, ++end;
    else if (*end == 'M')
        scale = 1e6, ++end;
    // Whatever follows the number and its one suffix refuses the whole text, so "5B" and "12 K"
    // give nothing rather than 5 and 12.
    if (*end != '\0') return std::nullopt;
    return std::llround(value * scale);
}

// Either search may find nothing; the queries then report no zone, no spot and no button.
void BotEyes::FindStations(ChunkManager* level) {
    level_ = level;
    sellStation_ = FindObjectOfType<DropPoint>();
    shop_ = FindObjectOfType<Shop>();
}

namespace {

// The entries of the page the shop screen opens on (its first kind), which a
// player can reach without switching tabs.
std::vector<ShopItem*> FirstPageItems(const Shop* shop) {
    std::vector<ShopItem*> out;
    if (!shop || !shop->UIPopUp) return out;
    // Inactive entries are included because the items are also looked at while the shop is closed.
    // For the same reason the test below asks whether the list itself is switched on, not whether
    // it is visible.
    for (ShopItem* item : shop->UIPopUp->GetComponentsInChildren<ShopItem>(true)) {
        const Transform* list = item->transform().parent();
        if (list && list->gameObject()->activeSelf()) out.push_back(item);
    }
    return out;
}

}  // namespace

BotView BotEyes::Look() {
    BotView v;
    ChunkManager* level = ChunkManager::Instance();
    // Another ChunkManager than the remembered one marks a new planet. This comes before the check
    // for a player, so the stations are looked up even if the view is returned empty.
    if (level && level_.Get() != level) FindStations(level);
    if (!level || !level->player) return v;
    PlayerCtrl* player = level->player.Get();
    v.inLevel = true;
    const GameObject* body = player->PlayerDecoy ? player->PlayerDecoy.Get() : player->gameObject();
    v.player = body->transform().position();
    v.playerRotation = body->transform().rotation();
    v.joystick = player->joystick.Get();
    const Digger* digger = player->digger.Get();
    // Without a working digger the nozzle is placed at the character, so users of the view still
    // get a usable point.
    v.nozzle = digger && digger->isActiveAndEnabled() ? digger->transform().position() : v.player;
    if (const Camera* cam = Camera::main()) {
        const Vec3 onScreen = cam->WorldToScreenPoint(player->transform().position());
        // A point behind the camera has no meaningful place on the screen, so the character's
        // point stays empty then.
        if (onScreen.z > 0.0f) v.playerOnScreen = Vec2(onScreen.x, onScreen.y);
    }

    // A counter whose text cannot be parsed leaves its field at 0.
    if (GameCanvas* canvas = level->gameCanvas.Get()) {
        if (canvas->CashText)
            if (auto cash = ParseCounter(canvas->CashText->text)) v.cash = *cash;
        if (canvas->CoinsText)
            if (auto coins = ParseCounter(canvas->CoinsText->text)) v.coins = *coins;
        if (canvas->ProgressFill) v.progress = canvas->ProgressFill->fillAmount;
        v.starThresholds = canvas->starThresholds;
        for (const Ref<GameObject>& star : canvas->Stars) v.stars += star && star->activeSelf();
    }
    // The pieces on the character's back are the stack's children; its size is
    // what the upgrade station's stack row promises at the current level.
    if (Behaviour* stack = level->stacker.component()) {
        // A piece can hang under the stack without being stacked, so the flag is added up as 0 or
        // 1 instead of counting the children.
        for (Ore* ore : stack->gameObject()->GetComponentsInChildren<Ore>())
            v.stacked += ore->isStacked;
        v.capacity = level->StackCapacity();
    }
    v.upgradeAffordable = level->UpgradeHighLight && level->UpgradeHighLight->activeSelf();
    if (UpgradePoint* up = level->upgradePoint.Get())
        v.upgradePopup = up->UIPopUp && up->UIPopUp->activeInHierarchy();
    // The planet being played is the scene's, not the core's: the core moves
    // on as soon as the rocket lifts off.
    if (const Scene* scene = level->gameObject()->scene()) v.planet = scene->buildIndex();
    // Once the rocket has launched, both map fields stay false whatever its screen shows.
    if (const Rocket* pad = Pad(); pad && !pad->launched()) {
        v.launchOpen = pad->NextButton && pad->NextButton->interactable;
        v.mapOpen = pad->MapUI && pad->MapUI->activeInHierarchy();
    }
    if (const auto* pad = dynamic_cast<const Spawner*>(level->spawner.component())) {
        v.unlockOpen = pad->gameObject()->activeInHierarchy() && pad->Cost > 0;
        // The wallet is the cash read from the counter above, so this block and the hiring block
        // have to stay below that reading.
        v.unlockAffordable = v.unlockOpen && v.cash >= pad->Cost;
    }
    if (const AutoMiner* miner = Miner()) v.pilePieces = miner->pileCount();
#ifdef SIPHON_NAVIGATION
    if (WorkerController* workers = Workers()) {
        v.hirePopup = workers->UIPopUp && workers->UIPopUp->activeInHierarchy();
        const GameCore* core = GameCore::Instance();
        const int planet = core ? core->CurLevel : 1;
        // What the station's rows will say once it is opened.
        const bool first =
            workers->W1Level == 1 && PlanetCap(level->levelLimits.W1Limits, planet) >= 1;
        const bool second =
            workers->W2Level == 1 && PlanetCap(level->levelLimits.W2Limits, planet) >= 1;
        v.hireOpen = first || second;
        // Until the station has read its formulas (0.2 s in), no price is known.
        auto affords = [&](int price) { return price > 0 && v.cash >= price; };
        v.hireAffordable =
            (first && affords(workers->W1Price())) || (second && affords(workers->W2Price()));
    }
#endif
    if (const Shop* shop = shop_.Get()) {
        v.shopPopup = shop->UIPopUp && shop->UIPopUp->activeInHierarchy();
        // The array is indexed by itemType, so its order has to follow that enum.
        const std::string owned[] = {prefs::ShopKey("Skin").Get(), prefs::ShopKey("Vacuum").Get(),
                                     prefs::ShopKey("Vehicle").Get()};
        // Affordable means not owned yet, a cost that is not negative, and a cost within the
        // coins. One such item is enough, and the rest are then no longer tested.
        for (const ShopItem* item : FirstPageItems(shop))
            v.shopAffordable = v.shopAffordable ||
                               (item->Cost >= 0 && item->Cost <= level->Coins() &&
                                !IsOwned(owned[static_cast<int>(item->itemType)], item->index));
    }
    return v;
}

// Keeps a sorted list that never grows past count. With a count of 2 and squared distances 9, 4
// and 1, the list goes 9, then 4 9, and then 9 drops out for 1 4.
std::vector<GameObject*> BotEyes::NearestSoil(Vec3 from, int count, const Skip& skip) const {
    std::vector<std::pair<float, GameObject*>> best;  // nearest first, at most `count`
    auto scan = [&](const DigChunk& chunk) {
        for (const Ref<GameObject>& m : chunk.VerCol) {
            GameObject* marker = m.Get();
            if (!Live(marker)) continue;
            const float d = Flat2(marker->transform().position(), from);
            // A marker no nearer than the last of a full list is dropped before skip is asked,
            // which saves the callback for markers that could not get in anyway.
            if (static_cast<int>(best.size()) == count && d >= best.back().first) continue;
            if (skip && skip(marker)) continue;
            if (static_cast<int>(best.size()) == count) best.pop_back();
            best.insert(std::upper_bound(best.begin(), best.end(), d,
                                         [](float v, const auto& e) { return v < e.first; }),
                        {d, marker});
        }
    };
    // This must come before any scan: with a count of 0 the empty list would already pass as full,
    // and its last element would be read.
    if (count <= 0) return {};
    ChunkManager* level = ChunkManager::Instance();
    if (level)
        for (const Ref<DigChunk>& c : level->LoadedChunks)
            if (c) scan(*c);
    // Nothing awake nearby: head for the nearest soil anywhere on the planet.
    if (DigManager* dig = level ? level->digManager.Get() : nullptr; best.empty() && dig)
        for (const Ref<DigChunk>& c : dig->digChunks)
            if (c) scan(*c);
    std::vector<GameObject*> out;
    out.reserve(best.size());
    for (const auto& e : best) out.push_back(e.second);
    return out;
}

GameObject* BotEyes::NearestGem(Vec3 from, float radius, const Skip& skip) const {
    ChunkManager* level = ChunkManager::Instance();
    if (!level || !level->OresSet) return nullptr;
    GameObject* best = nullptr;
    // The search starts from the squared radius and takes only smaller values, so a gem exactly at
    // the radius is left out.
    float bestD = radius * radius;
    for (Transform* child : level->OresSet->transform().children()) {
        GameObject* o = child->gameObject();
        if (!Live(o) || !o->activeInHierarchy()) continue;
        const Ore* ore = o->GetComponent<Ore>();
        // Pieces still falling, already on the back or already mined are no goal to walk to.
        if (!ore || !ore->landed() || ore->isStacked || ore->isMined) continue;
        const float d = Flat2(o->transform().position(), from);
        if (d < bestD && !(skip && skip(o))) bestD = d, best = o;
    }
    return best;
}

std::optional<Vec3> BotEyes::UpgradeSpot() const {
    return TriggerCentre(Upgrades());
}

// The level holds the pad as a general component; one that is not a Rocket gives null, as does a
// missing level.
Rocket* BotEyes::Pad() const {
    ChunkManager* level = ChunkManager::Instance();
    return level ? dynamic_cast<Rocket*>(level->pad.component()) : nullptr;
}

std::optional<Vec3> BotEyes::PadSpot() const {
    return TriggerCentre(Pad());
}

bool BotEyes::LaunchButton(Vec2& screenPos) const {
    const Rocket* pad = Pad();
    if (!pad || !pad->MapUI || !pad->MapUI->activeInHierarchy()) return false;
    auto centreOf = [&screenPos](const Button* b) {
        const auto* rect = b ? b->GetComponent<RectTransform>() : nullptr;
        if (!rect || !b->IsInteractable()) return false;
        screenPos = rect->ScreenRect().center();
        return true;
    };
    // Offers go before the play button. If a shown offer has a NoThanks button that takes no tap
    // yet, the answer is false and the play button is not tried instead. The button is found by
    // its object's name, so renaming it breaks this step.
    for (const Ref<GameObject>& offer : {pad->Bonus, pad->Bonus2, pad->Dungeon}) {
        if (!offer || !offer->activeInHierarchy()) continue;
        for (const Button* b : offer->GetComponentsInChildren<Button>())
            if (b->gameObject()->name == "NoThanks") return centreOf(b);
    }
    if (!pad->Map || !pad->Map->activeInHierarchy() || !pad->NextButton) return false;
    // A play button scrolled out of the list's view is not there for a thumb.
    const auto* next = pad->NextButton->GetComponent<RectTransform>();
    const auto* list = pad->slider ? pad->slider->GetComponent<RectTransform>() : nullptr;
    // Only the centre has to lie inside the list, since that is the point to be tapped; a button
    // partly cut off still counts. Without a slider nothing is checked.
    if (next && list && !list->ScreenRect().Contains(next->ScreenRect().center())) return false;
    return centreOf(pad->NextButton.Get());
}

std::optional<BotZone> BotEyes::SellZone() const {
    return TriggerZone(sellStation_.Get());
}

std::optional<BotZone> BotEyes::CashZone() const {
    ChunkManager* level = ChunkManager::Instance();
    return TriggerZone(level ? level->gears.component() : nullptr);
}

int BotEyes::BillsWaiting() const {
    ChunkManager* level = ChunkManager::Instance();
    const Behaviour* station = level ? level->gears.component() : nullptr;
    const Gears* gears = station ? station->GetComponent<Gears>() : nullptr;
    return gears ? gears->onConveyor() : 0;
}

std::optional<Vec3> BotEyes::ShopSpot() const {
    return TriggerCentre(shop_.Get());
}

// Takes the first button in list order, not the cheapest, and leaves the price to the button's
// interactable state. As the button must be active in the hierarchy, a closed shop gives false
// even when shopAffordable is set.
bool BotEyes::ShopBuyButton(Vec2& screenPos) const {
    for (const ShopItem* item : FirstPageItems(shop_.Get())) {
        const Button* b = item->BuyButton.Get();
        if (!b || !b->gameObject()->activeInHierarchy() || !b->IsInteractable()) continue;
        const auto* rect = b->GetComponent<RectTransform>();
        if (!rect) continue;
        screenPos = rect->ScreenRect().center();
        return true;
    }
    return false;
}

UpgradePoint* BotEyes::Upgrades() const {
    ChunkManager* level = ChunkManager::Instance();
    return level ? level->upgradePoint.Get() : nullptr;
}

const AutoMiner* BotEyes::Miner() const {
    ChunkManager* level = ChunkManager::Instance();
    const auto* station =
        level ? dynamic_cast<const AMUpgrader*>(level->aMUpgrader.component()) : nullptr;
    return station ? station->miner.Get() : nullptr;
}

WorkerController* BotEyes::Workers() const {
#ifdef SIPHON_NAVIGATION
    ChunkManager* level = ChunkManager::Instance();
    return level ? dynamic_cast<WorkerController*>(level->workerController.component()) : nullptr;
#else
    return nullptr;  // no workers without navigation
#endif
}

// An inactive pad gives no spot, because TriggerZone refuses stations that are not active.
std::optional<Vec3> BotEyes::MinerPad() const {
    ChunkManager* level = ChunkManager::Instance();
    return level ? TriggerCentre(level->spawner.component()) : std::nullopt;
}

std::optional<Vec3> BotEyes::MinerPile() const {
    const AutoMiner* miner = Miner();
    return miner ? TriggerCentre(miner) : std::nullopt;
}

std::optional<Vec3> BotEyes::WorkerSpot() const {
#ifdef SIPHON_NAVIGATION
    return TriggerCentre(Workers());
#else
    return std::nullopt;
#endif
}

bool BotEyes::HireButton(Vec2& screenPos) const {
#ifdef SIPHON_NAVIGATION
    const WorkerController* workers = Workers();
    if (!workers) return false;
    // The pairs point at the button references instead of copying them. The first worker is tried
    // before the second, so it wins when both can be hired.
    for (const auto& [level, button] : {std::pair{workers->W1Level, &workers->W1Up},
                                        std::pair{workers->W2Level, &workers->W2Up}}) {
        const Button* b = button->Get();
        if (level != 1 || !b || !b->IsInteractable()) continue;
        const auto* rect = b->GetComponent<RectTransform>();
        if (!rect) continue;
        screenPos = rect->ScreenRect().center();
        return true;
    }
#else
    (void)screenPos;
#endif
    return false;
}

// Goes through all rows and keeps the lowest price. Labels of 1.2K, 950 and 2K give 1200, then
// 950, and the third changes nothing; of equal prices the earlier row stays.
bool BotEyes::CheapestBuyButton(Vec2& screenPos) const {
    const UpgradePoint* up = Upgrades();
    if (!up) return false;
    long long cheapest = std::numeric_limits<long long>::max();
    bool found = false;
    for (const UpgradeRow& row : up->rows) {
        const Button* b = row.buy.Get();
        if (!b || !b->IsInteractable()) continue;
        const Text* label = row.cost.Get();
        const auto price = label ? ParseCounter(label->text) : std::nullopt;
        // A price that cannot be read counts as one less than the starting value. Such a row is
        // still taken when no other is there, and any row with a normal price beats it.
        const long long p = price.value_or(std::numeric_limits<long long>::max() - 1);
        const auto* rect = b->GetComponent<RectTransform>();
        if (!rect || p >= cheapest) continue;
        cheapest = p;
        screenPos = rect->ScreenRect().center();
        found = true;
    }
    return found;
}

std::optional<QuestTap> BotEyes::NextQuestTap() const {
    ChunkManager* level = ChunkManager::Instance();
    // The namespace is needed: inside the class the bare name means this very method, not the free
    // function.
    return siphon::NextQuestTap(level ? level->gameCanvas.Get() : nullptr);
}

namespace {

bool TappableAt(const Button* button, Vec2& screenPos) {
    if (!button || !button->gameObject()->activeInHierarchy() || !button->IsInteractable())
        return false;
    const auto* rect = button->GetComponent<RectTransform>();
    if (!rect) return false;
    screenPos = rect->ScreenRect().center();
    return true;
}

}  // namespace

// Searches every button in the scene on each call and goes by the object name "Free", so an offer
// button must keep that name to be found.
bool BotEyes::FreeOfferButton(Vec2& screenPos) const {
    for (const Button* b : FindObjectsOfType<Button>())
        if (b->gameObject()->name == "Free" && TappableAt(b, screenPos)) return true;
    return false;
}

bool BotEyes::BombButton(Vec2& screenPos) const {
    ChunkManager* level = ChunkManager::Instance();
    // The bomb count is checked first, so with none left the button is not looked at, whatever
    // state it is in.
    if (!level || level->GetBombs() <= 0 || !level->gameCanvas) return false;
    const GameObject* button = level->gameCanvas->BombButton.Get();
    return button && TappableAt(button->GetComponent<Button>(), screenPos);
}

}  // namespace siphon
