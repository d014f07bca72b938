#include "game/selling/Gears.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "game/core/Tags.h"
#include "game/ore/Ore.h"
#include "game/selling/CashPool.h"

namespace siphon {

Vec3 Gears::PileSlot(int k) {
    return Vec3(static_cast<float>(k % 3) * 0.64f - 0.32f,
                static_cast<float>((k % 585) / 9) * 0.21f,
                static_cast<float>(k / 585) * -1.8f - static_cast<float>((k / 3) % 3) * 0.42f);
}

void Gears::Start() {
    if (!restored_) LastCost = PerBloackCash;
}

void Gears::Spawn(int units) {
    if (units <= 0) return;
    toSapwn += units;
    if (HasBonus) Bonus += static_cast<float>(units) * bonusShare;
}

CashData Gears::GetCashData() {
    // Bills still gliding onto the pile or flying to the counter have not paid
    // yet: they are kept as resting bills, so a save mid-pickup loses no cash.
    const int bills = static_cast<int>(gearsList.size() + gears2List.size());
    return {toSapwn + bills, LastCost};
}

void Gears::LoadCashData(int objects, int lastCost) {
    if (objects < 0) {
        Log::Warn("Conveyor: {} saved bills is impossible; the pile starts empty", objects);
        objects = 0;
    }
    if (objects > kMaxRestoredBills) {
        Log::Warn("Conveyor: {} saved bills; only {} are restored", objects, kMaxRestoredBills);
        objects = kMaxRestoredBills;
    }
    // The newest bill holds 1..PerBloackCash units; with no bill at all the next
    // unit must start one. Anything else would lose or invent units.
    int last = objects == 0 ? PerBloackCash : std::clamp(lastCost, 1, PerBloackCash);
    if (last != lastCost)
        Log::Warn("Conveyor: saved last bill value {} does not fit; using {}", lastCost, last);
    // Bills already here go back first, so the pile is exactly what was saved.
    CashPool* bills = pool.Get();
    for (auto* list : {&gearsList, &gears2List})
        for (const Ref<GameObject>& bill : *list)
            if (bill && bills) bills->AddToPool(bill.Get());
    gearsList.clear();
    fac.clear();
    gears2List.clear();
    fac2.clear();
    toSapwn = 0;

    placed = objects;
    LastCost = last;
    restored_ = true;
    if (!bills && objects > 0) Log::Error("Conveyor: no cash pool; the restored pile has no bills");
    for (int k = 0; k < placed; ++k) {
        Transform* bill = bills ? bills->GetFromPool(&transform()) : nullptr;
        if (!bill) {
            placed = k;
            break;
        }
        bill->SetLocalPosition(PileSlot(k));
        bill->SetLocalRotation(Ore::StackRotation());
        gearsList.emplace_back(bill->gameObject());
        fac.push_back(1.0f);
    }
}

void Gears::OnTriggerEnter(Collider* other) {
    if (IsPlayer(other) && !Collect) Collect = true;
}

void Gears::Update() {
    if (toSapwn >= 1) {
        MakeBills();
        ReleaseBonus();
    }
    PlaceBills();
    if (!Collect) return;
    if (gearsList.empty() && gears2List.empty()) {
        Collect = false;
        return;
    }
    TakeOff();
    Fly();
}

void Gears::MakeBills() {
    CashPool* bills = pool.Get();
    const Vec3 at = SpawnPoint ? SpawnPoint->transform().position() : transform().position();
    for (int pass = 0; pass < kUnitsPerFrame && toSapwn >= 1; ++pass) {
        ++LastCost;
        if (LastCost > PerBloackCash) {
            Transform* bill = bills ? bills->GetFromPool(&transform()) : nullptr;
            if (!bill) {
                // No bill to carry it: the block is paid at once, as a bill would.
                Log::Error("Conveyor: no cash bill to make; the block is paid directly");
                --LastCost;
                if (ICashPayee* wallet = payee.Get()) wallet->UpdateCash(toSapwn);
                toSapwn = 0;
                return;
            }
            bill->SetPosition(at);
            gearsList.emplace_back(bill->gameObject());
            fac.push_back(0.0f);
            LastCost = 1;
        }
        --toSapwn;
    }
}

void Gears::ReleaseBonus() {
    if (toSapwn != 0 || Bonus < 1.0f) return;
    if (BonusObj)
        BonusObj.Instantiate(nullptr, transform().position() + Random::insideUnitSphere(),
                             Identity());
    toSapwn = static_cast<int>(Bonus);
    Bonus = 0.0f;
}

void Gears::PlaceBills() {
    const Quat rest = Ore::StackRotation();
    const int start = placed;
    for (int k = start; k < static_cast<int>(gearsList.size()); ++k) {
        const size_t at = static_cast<size_t>(k);
        fac[at] += Time::deltaTime;
        const float f = Clamp01(fac[at]);
        if (GameObject* bill = gearsList[at].Get()) {
            Transform& b = bill->transform();
            b.SetLocalPosition(Lerp(b.localPosition(), PileSlot(k), f));
            b.SetLocalRotation(glm::slerp(b.localRotation(), rest, f));
            if (fac[at] >= 1.0f) {
                b.SetLocalPosition(PileSlot(k));
                b.SetLocalRotation(rest);
            }
        }
        if (fac[at] >= 1.0f) {
            ++placed;
            fac[at] = 0.0f;
        }
    }
}

void Gears::TakeOff() {
    // With fewer than ten bills resting while others still arrive, wait for them.
    if (!(placed > 9 || placed == static_cast<int>(gearsList.size()))) return;
    for (int pass = 0; pass < kTakeOffsPerFrame && placed > 0; ++pass) {
        const size_t top = static_cast<size_t>(placed - 1);
        HandOver(gearsList[top].Get());
        gears2List.push_back(gearsList[top]);
        fac2.push_back(0.0f);
        gearsList.erase(gearsList.begin() + static_cast<std::ptrdiff_t>(top));
        fac.erase(fac.begin() + static_cast<std::ptrdiff_t>(top));
        --placed;
    }
}

void Gears::HandOver(GameObject* bill) {
    // The canvas shows the bill curving into the counter, landing as it pays;
    // the bill here only waits, hidden, to go back to the pool.
    ICashFlight* show = flight.Get();
    Camera* c = cam ? cam.Get() : Camera::main();
    if (!show || !bill || !c) return;
    const Vec3 onScreen = c->WorldToScreenPoint(bill->transform().position());
    if (onScreen.z <= 0.0f) return;
    if (show->BillFlies(Vec2(onScreen.x, onScreen.y), kPayAt)) bill->SetActive(false);
}

Vec3 Gears::CounterPoint() const {
    Camera* c = cam ? cam.Get() : Camera::main();
    if (!c) return transform().position();
    return c->ScreenToWorldPoint(Vec3(0.9f * static_cast<float>(Screen::width),
                                      0.9f * static_cast<float>(Screen::height), kCounterDepth));
}

void Gears::Fly() {
    const Vec3 target = CounterPoint();
    const Quat flat = AngleAxis(90.0f, kRight);
    size_t j = 0;
    while (j < gears2List.size()) {
        fac2[j] += Time::deltaTime;
        const float f = Clamp01(fac2[j]);
        GameObject* bill = gears2List[j].Get();
        if (bill) {
            Transform& b = bill->transform();
            b.SetPosition(Lerp(b.position(), target, f));
            b.SetRotation(glm::slerp(b.rotation(), flat, f));
        }
        if (fac2[j] < kPayAt) {
            ++j;
            continue;
        }
        Pay();
        gears2List.erase(gears2List.begin() + static_cast<std::ptrdiff_t>(j));
        fac2.erase(fac2.begin() + static_cast<std::ptrdiff_t>(j));
        if (CashPool* bills = pool.Get(); bill && bills) bills->AddToPool(bill);
    }
}

void Gears::Pay() {
    ICashPayee* wallet = payee.Get();
    // While bills still rest, this one is a full block; the first to land after
    // the pile is empty carries the newest bill's share.
    if (placed >= 1) {
        if (wallet) wallet->UpdateCash(PerBloackCash);
    } else {
        if (wallet) wallet->UpdateCash(LastCost);
        LastCost = PerBloackCash;
    }
}

}  // namespace siphon
