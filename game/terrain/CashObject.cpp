/*
 * Wears an object down part by part under the vacuum, then turns its value into bills that fly to
 * the cash counter and pay one cash each. Update adds up contact time until the last part breaks,
 * StartCollecting fills the flight lists, and the Collection coroutine moves the bills, pays and
 * returns them to the pool. Collecting is raised once and never lowered, so the payout can't start
 * twice. SetState restores progress without touching the payout.
 */
#include "game/terrain/CashObject.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Animation.h"
#include "game/core/GameCore.h"
#include "game/core/QuestType.h"
#include "game/core/SetShown.h"
#include "game/selling/CashPool.h"

namespace siphon {
namespace {

Vec2 DefaultCounterPixel() {
    return Vec2(0.9f * static_cast<float>(Screen::width),
                0.9f * static_cast<float>(Screen::height));
}

}  // namespace

void CashObject::SetState(int value) {
    // Clamped so that i stays a valid count: with 3 parts, a saved 5 becomes 3 and the object
    // counts as done.
    i = std::clamp(value, 0, static_cast<int>(Parts.size()));
    for (int k = 0; k < i; ++k) SetShown(Parts[static_cast<size_t>(k)], false);
    if (value >= static_cast<int>(Parts.size())) {
        RemoveCollider();
        Active = false;
    }
}

void CashObject::RemoveCollider() {
    if (auto* collider = GetComponent<Collider>()) Destroy(collider);
}

void CashObject::Update() {
    if (!Active || Collecting) return;
    const int parts = static_cast<int>(Parts.size());
    if (i >= parts) return;  // done, or restored as done
    t += Time::deltaTime;
    if (t < DigTime) return;
    SetShown(Parts[static_cast<size_t>(i)], false);
    if (anim) anim->Play();
    t = 0.0f;
    ++i;
    if (ITerrainLevel* owner = level.Get()) owner->PlayStoneCollect(CollectEffect);
    if (i >= parts) StartCollecting();
}

void CashObject::StartCollecting() {
    CashPool* bills = pool.Get();
    if (!bills)
        Log::Error("Cash object {}: no cash pool; its {} cash is paid at once", name(), CashValue);
    for (int k = 0; k < CashValue; ++k) {
        // A null bill, from a missing pool or from GetFromPool, pays its cash at once instead of
        // flying.
        Transform* bill = bills ? bills->GetFromPool(&transform()) : nullptr;
        if (!bill) {
            // Without a bill to fly, the cash still reaches the player.
            if (ICashPayee* wallet = payee.Get()) wallet->UpdateCash(1);
            continue;
        }
        bill->SetLocalPosition(Random::insideUnitSphere() * kBurstRadius);
        gearsList.emplace_back(bill->gameObject());
        // gearsList and fac run in parallel: entry k of both belongs to the same bill, so they
        // must grow and shrink together.
        fac.push_back(0.0f);
    }
    Collecting = true;
    if (GameCore* core = GameCore::Instance()) core->ShowInterstitials("cashObject");
    StartCoroutine(Collection());
}

Task CashObject::Collection() {
    // The counter's usual place, the upper right corner, when the level shows none.
    const ITerrainLevel* owner = level.Get();
    const Vec2 pixel =
        owner ? owner->CashCounterPixel().value_or(DefaultCounterPixel()) : DefaultCounterPixel();
    const Vec3 target(pixel.x, pixel.y, kCounterDepth);
    if (auto* collider = GetComponent<Collider>()) collider->SetEnabled(false);
    // Bills from index h upward are flying. With 5 bills h starts at 4, so only the last one moves
    // in the first frame, the last two in the second, and all five from the fifth.
    int h = static_cast<int>(gearsList.size()) - 1;
    while (true) {
        // Also true at once when CashValue is 0 or no bill could be taken, so the quest and the
        // collider are still handled.
        if (gearsList.empty()) {
            if (GameCore* core = GameCore::Instance(); core && isTreasureStone)
                if (IQuestManager* quests = core->questManager.Get())
                    quests->QuestUpdate(static_cast<int>(QuestType::BreakTreasureStone));
            RemoveCollider();
            co_return;
        }
        Camera* cam = Camera::main();
        const Vec3 goal = cam ? cam->ScreenToWorldPoint(target) : transform().position();
        // Goes from the back so that erasing entry k doesn't shift the ones still to be visited.
        for (int k = static_cast<int>(gearsList.size()) - 1; k >= std::max(h, 0); --k) {
            const size_t at = static_cast<size_t>(k);
            GameObject* bill = gearsList[at].Get();
            // Progress advances even if the bill object is gone, so its cash is still paid.
            fac[at] += Time::deltaTime;
            if (bill) {
                Transform& b = bill->transform();
                b.SetPosition(Lerp(b.position(), goal, Clamp01(fac[at])));
                b.SetRotation(glm::slerp(b.rotation(), Identity(), Clamp01(fac[at])));
            }
            // Progress grows by the frame time, so a bill pays about 0.8 s after it starts to fly.
            // The position is mixed from where the bill is now, which brings it close to the goal
            // well before progress reaches 1.
            if (fac[at] < kPayAt) continue;
            if (ICashPayee* wallet = payee.Get()) wallet->UpdateCash(1);
            gearsList.erase(gearsList.begin() + k);
            fac.erase(fac.begin() + k);
            if (CashPool* bills = pool.Get(); bill && bills) bills->AddToPool(bill);
        }
        // One more bill, from the end of the list, starts flying each frame.
        if (h >= 1) --h;
        co_await NextFrame{};
    }
}

}  // namespace siphon
