/*
 * Keeps the number of carried pieces in i, which also picks the slot of the next piece. Trigger
 * contacts feed the stack or, in black-hole mode, the hole, which takes pieces without counting
 * them. The timed powers apply their effect first and then start a coroutine that undoes it when
 * its timer runs out. The stack boost and the black hole both raise MaxCount to kUnlimited and
 * both end by reading Capacity(), so the normal value has to be put aside before it is raised.
 */
#include "game/ore/Stacker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameCore.h"
#include "game/core/QuestType.h"
#include "game/core/SetShown.h"
#include "game/core/ShortNumber.h"
#include "game/core/Tags.h"
#include "game/ore/GemPool.h"
#include "game/ore/Ore.h"
#include "game/ore/StackerQuests.h"
#include "game/publisher/Kovo.h"

namespace siphon {
namespace {

// A power's timer panel is the parent of its fill image.
void ShowPanel(const Ref<Image>& timer, bool shown) {
    if (!timer) return;
    if (Transform* panel = timer->gameObject()->transform().parent())
        panel->gameObject()->SetActive(shown);
}

void SetFill(const Ref<Image>& image, float amount) {
    if (image) image->fillAmount = amount;
}

// Null without a GameCore, or when the quest manager's component does not also implement
// IPowerQuests, so callers test the result before use.
IPowerQuests* PowerQuests() {
    GameCore* core = GameCore::Instance();
    if (!core) return nullptr;
    return dynamic_cast<IPowerQuests*>(core->questManager.component());
}

}  // namespace

// The index splits into column k % 2, row (k / 2) % 2 and layer k / 4. For k = 7 that is column 1,
// row 1, layer 1: (0.19, 0.18, -0.38).
Vec3 Stacker::PickupSlot(int k) {
    return Vec3(static_cast<float>(k % 2) * 0.38f - 0.19f, static_cast<float>(k / 4) * 0.18f,
                -static_cast<float>((k / 2) % 2) * 0.38f);
}

// Splits the index as PickupSlot() does, with other spacings: k = 7 gives (0.18, 0.18, -0.55).
Vec3 Stacker::RestoreSlot(int k) {
    return Vec3(static_cast<float>(k % 2) * 0.36f - 0.18f, static_cast<float>(k / 4) * 0.18f,
                -static_cast<float>((k / 2) % 2) * 0.55f);
}

// ----------------------------------------------------------------- pickups

void Stacker::OnTriggerStay(Collider* other) {
    // The capacity test comes first, so a full stack skips the tag and component lookups. In
    // black-hole mode MaxCount is kUnlimited, which lets the pieces through to the hole.
    if (i >= MaxCount || !other->gameObject()->CompareTag(Tags::kOre)) return;
    Ore* piece = other->GetComponent<Ore>();
    if (!piece) return;
    if (blackHoleActive)
        PullInBlackHole(piece, false);
    else
        AddToStack(piece, false);
}

void Stacker::ReportQuest(int type) const {
    if (GameCore* core = GameCore::Instance())
        if (IQuestManager* quests = core->questManager.Get()) quests->QuestUpdate(type);
}

void Stacker::Vibrate() const {
    const IStackLevel* owner = level.Get();
    if (owner && owner->HapticsOn()) KovoHaptics::LightImpact();
}

void Stacker::AddToStack(Ore* piece, bool fromAuto) {
    // A piece that Stack() refuses is neither counted nor reported. The slot is taken from i
    // before the increment, so the first piece goes to slot 0.
    if (!piece || !piece->Stack(&transform(), PickupSlot(i))) return;
    if (GameCore* core = GameCore::Instance()) {
        core->ShowInterstitials("gemCollected");
        ReportQuest(
            static_cast<int>(fromAuto ? QuestType::CollectAutoMinerGem : QuestType::CollectGems));
    }
    // The piece counts from the moment it is accepted, so the next one accepted gets the slot
    // after it.
    ++i;
    Vibrate();
    UpdateUI();
}

void Stacker::PullInBlackHole(Ore* piece, bool fromAuto) {
    if (!piece || !blackHoleCenter) return;
    // The piece goes straight to the hole, so i and the counter display stay as they are.
    if (!piece->BlackHole(&blackHoleCenter->transform(), HoleLink())) return;
    ReportQuest(
        static_cast<int>(fromAuto ? QuestType::CollectAutoMinerGem : QuestType::CollectGems));
    Vibrate();
}

// ------------------------------------------------------------ save, restore

void Stacker::SpawnInStack(int cost) {
    // There is no capacity test and no display refresh here: OreManager::LoadStack() cuts the list
    // to the capacity beforehand, and the player's counter is refreshed once after the whole list.
    GemPool* gems = pool.Get();
    if (!gems) {
        Log::Error("Stack: no gem pool; a saved piece of value {} is lost", cost);
        return;
    }
    GameObject* made = gems->GetFromPool(cost, &transform(), Vec3(0.0f), Identity());
    Ore* piece = made ? made->GetComponent<Ore>() : nullptr;
    // i has not moved yet, so the next piece that does spawn fills this slot.
    if (!piece) return;  // the pool logged why
    piece->PlaceInStack(RestoreSlot(i));
    ++i;
}

std::vector<int> Stacker::Save() {
    std::vector<int> costs;
    // The costs come from the pieces found under the anchor and not from i, so the list is as long
    // as the pieces that are really there.
    for (Ore* piece : gameObject()->GetComponentsInChildren<Ore>()) costs.push_back(piece->Cost);
    return costs;
}

void Stacker::RemoveObj(int count) {
    i -= count;
    // Taking 5 from a count of 3 gives -2, which is logged and set to 0. A negative count would
    // not read as empty and would give negative slot indices.
    if (i < 0) {
        Log::Warn("Stack: {} pieces taken from a stack that counted fewer; it counts 0", count);
        i = 0;
    }
    UpdateUI();
}

// ----------------------------------------------------------------- display

void Stacker::UpdateUI() {
    if (StackValueText) {
        std::string text = ShortNumber(i);
        text += "/";
        text += ShortNumber(MaxCount);
        StackValueText->text = std::move(text);
    }
    // A capacity of 0 shows a full bar, in line with isFull(), and avoids a division by zero.
    SetFill(StackFillBar,
            MaxCount > 0 ? static_cast<float>(i) / static_cast<float>(MaxCount) : 1.0f);
    if (i < MaxCount) {
        // StackFullUI1 stands for both markers here: they are hidden only when it is showing.
        if (StackFullUI1 && StackFullUI1->activeSelf()) {
            SetShown(StackFullUI1, false);
            SetShown(StackFullUI2, false);
        }
    } else {
        SetShown(StackFullUI1, true);
        SetShown(StackFullUI2, true);
    }
}

void Stacker::SetMaxCount(int maxCount) {
    // An upgrade bought during a boost or the black hole leaves the open
    // capacity alone; their end reads the formula again.
    if (stackBoostRunning_ || blackHoleActive) return;
    MaxCount = maxCount;
}

void Stacker::ShowFullIfOver() {
    // This can only show the markers; hiding them is left to UpdateUI().
    if (i >= MaxCount) {
        SetShown(StackFullUI1, true);
        SetShown(StackFullUI2, true);
    }
}

void Stacker::KeepNormalCount() {
    // Has to run before MaxCount is raised. The test matters when a boost starts again or meets
    // the black hole: without it, 1000000 would be stored as the normal capacity.
    if (MaxCount != kUnlimited) normalCount_ = MaxCount;
}

int Stacker::Capacity() const {
    const IStackLevel* owner = level.Get();
    // With a level the capacity is read afresh, so an upgrade that SetMaxCount() passed over
    // during a boost takes effect when the boost ends.
    return owner ? owner->StackCapacity() : normalCount_;
}

float Stacker::VacuumPower() const {
    const IStackLevel* owner = level.Get();
    return owner ? owner->VacuumFormulaPower() : 1.0f;
}

Link<IBlackHoleManager> Stacker::HoleLink() const {
    const IStackLevel* owner = level.Get();
    return owner ? owner->BlackHoleLink() : Link<IBlackHoleManager>();
}

void Stacker::SetDigPower(float power) {
    if (IStackLevel* owner = level.Get()) owner->SetDigPower(power);
}

void Stacker::SetRadius(float radius) {
    if (auto* sphere = GetComponent<SphereCollider>()) sphere->SetRadius(radius);
}

float Stacker::pickupRadius() const {
    auto* sphere = GetComponent<SphereCollider>();
    return sphere ? sphere->radius() : 0.0f;
}

// ------------------------------------------------------------------ powers

namespace {

// What the quests hear of one power: its in-use flag, its use event and the
// two pairs of powers it completes.
struct PowerQuestRow {
    // Pointers to members need no object, so the table can be constexpr; TimedPower() applies them
    // to whichever quest manager it finds.
    void (IPowerQuests::*inUse)(bool);
    QuestType used;
    void (IPowerQuests::*combo)();
    void (IPowerQuests::*otherCombo)();
};

// The rows follow the order of enum Power, because TimedPower() uses the enum value as the index:
// Power::Stack is 1 and picks the second row. Change both together.
constexpr PowerQuestRow kPowerQuests[] = {
    {&IPowerQuests::SetMagnetInUse, QuestType::UseMagnet, &IPowerQuests::MagnetStackerCombo,
     &IPowerQuests::SuckerMagnetCombo},
    {&IPowerQuests::SetStackerInUse, QuestType::UseStackBoost, &IPowerQuests::MagnetStackerCombo,
     &IPowerQuests::StackerSuckerCombo},
    {&IPowerQuests::SetSuckerInUse, QuestType::UseSuckerBoost, &IPowerQuests::SuckerMagnetCombo,
     &IPowerQuests::StackerSuckerCombo},
};

}  // namespace

void Stacker::MagnetPower() {
    // An earlier run left alive would reach its EndPower() first and cut the new run short.
    if (magnetTask) StopCoroutine(magnetTask);
    SetRadius(tuning.wideRadius);
    magnetTask = StartCoroutine(TimedPower(Power::Magnet, MagDur, MagPowerTimer));
}

void Stacker::StackPower() {
    if (stackTask) StopCoroutine(stackTask);
    KeepNormalCount();
    MaxCount = kUnlimited;
    stackBoostRunning_ = true;
    SetShown(StackPowerUI, true);
    stackTask = StartCoroutine(TimedPower(Power::Stack, StackDur, StackerPowerTimer));
}

void Stacker::SuckPower() {
    if (suckTask) StopCoroutine(suckTask);
    // The factor is applied to the formula's power and not to the current one, so starting again
    // does not multiply the boost twice.
    SetDigPower(tuning.vacuumBoost * VacuumPower());
    suckTask = StartCoroutine(TimedPower(Power::Sucker, suckDur, SuckerPowerTimer));
}

// The three powers run alike: tell the quests, count the timer down frame by
// frame, undo the power, tell the quests it ended. A power started again
// while it runs starts over; the stopped run never undoes anything.
Task Stacker::TimedPower(Power power, float duration, Ref<Image> timer) {
    const PowerQuestRow& quests = kPowerQuests[static_cast<int>(power)];
    if (GameCore::Instance()) {
        // The in-use flag goes out before the combo calls, so this power is already marked as
        // running when they arrive. The combo calls are made at each start, whether or not another
        // power is active; telling a real overlap is up to the receiver.
        if (IPowerQuests* q = PowerQuests()) (q->*quests.inUse)(true);
        ReportQuest(static_cast<int>(quests.used));
        if (IPowerQuests* q = PowerQuests()) {
            (q->*quests.combo)();
            (q->*quests.otherCombo)();
            q->AllPowerCombo();
        }
    }
    float left = duration;
    ShowPanel(timer, true);
    // A duration of 0 or less skips the loop, and the power is undone without waiting a frame.
    while (left > 0.0f) {
        left -= Time::deltaTime;
        SetFill(timer, duration > 0.0f ? left / duration : 0.0f);
        co_await NextFrame{};
    }
    ShowPanel(timer, false);
    EndPower(power);
    if (IPowerQuests* q = PowerQuests()) (q->*quests.inUse)(false);
}

void Stacker::EndPower(Power power) {
    switch (power) {
        case Power::Magnet:
            SetRadius(tuning.pickupRadius);
            break;
        case Power::Stack:
            SetShown(StackPowerUI, false);
            stackBoostRunning_ = false;
            // Pieces taken during the boost stay carried. With 140 pieces and a capacity of 100, i
            // remains 140 and pickups stop until fewer than 100 are left.
            MaxCount = Capacity();
            ShowFullIfOver();
            break;
        case Power::Sucker:
            SetDigPower(VacuumPower());
            break;
    }
}

void Stacker::ResetPowers() {
    if (magnetTask) {
        // A stopped coroutine does not reach its own ending, so the panel is hidden and the effect
        // undone here.
        StopCoroutine(magnetTask);
        ShowPanel(MagPowerTimer, false);
        EndPower(Power::Magnet);
    }
    if (stackTask) {
        StopCoroutine(stackTask);
        ShowPanel(StackerPowerTimer, false);
        EndPower(Power::Stack);
    }
}

// -------------------------------------------------------------- black hole

void Stacker::BlackHoleOn() {
    // Tested before anything changes, so a refusal leaves capacity, radius and dig power alone.
    if (!blackHoleCenter) {
        Log::Error("Stack: black-hole mode without a centre; the stack stays as it is");
        return;
    }
    blackHoleActive = true;
    SetDigPower(tuning.vacuumBoost * VacuumPower());
    SetRadius(tuning.wideRadius);
    KeepNormalCount();
    MaxCount = kUnlimited;
    SetShown(StackPowerUI, true);
    // Each swallowed piece leaves the anchor, so walk a copy of the children.
    std::vector<Transform*> carried = transform().children();
    for (Transform* child : carried) {
        Ore* piece = child->gameObject()->GetComponent<Ore>();
        if (!piece || !piece->BlackHole(&blackHoleCenter->transform(), HoleLink())) {
            Log::Warn("Stack: {} could not go into the black hole; it stays carried",
                      child->gameObject()->name);
            continue;
        }
        // Only pieces the hole accepted are taken off the count; a refused one stays a child and
        // stays counted.
        --i;
    }
    // If more pieces went in than i had counted, the floor keeps the next slot index from being
    // negative.
    if (i < 0) i = 0;
    UpdateUI();
}

void Stacker::BlackHoleOff() {
    blackHoleActive = false;
    SetDigPower(VacuumPower());
    SetRadius(tuning.pickupRadius);
    SetShown(StackPowerUI, false);
    MaxCount = Capacity();
    ShowFullIfOver();
    if (blackHoleCenter) {
        // Walking a copy keeps the loop valid even if a released piece changes its parent.
        std::vector<Transform*> held = blackHoleCenter->transform().children();
        for (Transform* child : held) {
            GameObject* go = child->gameObject();
            if (go->destroyed()) continue;  // swallowed this frame
            if (Ore* piece = go->GetComponent<Ore>()) piece->BlackHoleOff();
        }
    }
    UpdateUI();
}

}  // namespace siphon
