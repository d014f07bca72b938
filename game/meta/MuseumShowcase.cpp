/*
 * Shows each carousel fossil from its stored record and lets the centred one be assembled. The
 * record string in the preferences drives the display: ShowItem and CheckUnlockable read it
 * afresh, and Unlock writes it before calling both. CheckUnlockable also keeps the index that
 * Unlock later acts on. The player on the planet is held from Start until Back or OnDestroy.
 */
#include "game/meta/MuseumShowcase.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "game/core/GameCore.h"
#include "game/core/PrefKeys.h"
#include "game/core/SetShown.h"
#include "game/levels/ChunkManager.h"
#include "game/meta/MuseumMenu.h"
#include "game/player/PlayerCtrl.h"
#include "game/ui/GameCanvas.h"

namespace siphon {
namespace {

constexpr std::size_t kAssembledChar = 3;

}  // namespace

FossilRecord FossilRecord::Read(int fossil) {
    // A missing character counts as not set, so a short or empty record needs no special case:
    // "101" gives two found parts and no assembly.
    const std::string s = prefs::FossilKey(fossil).Get();
    FossilRecord r;
    for (std::size_t p = 0; p < 3; ++p) r.parts[p] = s.size() > p && s[p] == '1';
    r.assembled = s.size() > kAssembledChar && s[kAssembledChar] == '1';
    return r;
}

void Showcase::Start() {
    if (Menu* carousel = menu.Get())
        for (std::size_t k = 0; k < carousel->menuItems2.size(); ++k) ShowItem(static_cast<int>(k));
    HoldPlayer(true);
    // The badge told of a new find; the player is looking at it now.
    if (ChunkManager* planet = level.Get())
        if (GameCanvas* canvas = planet->gameCanvas.Get()) SetShown(canvas->NewFossil, false);
}

void Showcase::Update() {
    Menu* carousel = menu.Get();
    if (!carousel) return;
    if (Input::GetKeyDown(KeyCode::A)) carousel->LockToTarget(1);
    if (Input::GetKeyDown(KeyCode::D)) carousel->LockToTarget(-1);
}

void Showcase::OnDestroy() {
    HoldPlayer(false);
}

void Showcase::ShowItem(int fossil) {
    Menu* carousel = menu.Get();
    if (!carousel || fossil < 0 || fossil >= static_cast<int>(carousel->menuItems2.size())) return;
    const MuseumItem& item = carousel->menuItems2[static_cast<std::size_t>(fossil)];
    const FossilRecord record = FossilRecord::Read(fossil);
    SetShown(item.mainBody, record.assembled);
    // Until the fossil is assembled, each part shows either its silhouette or its bone; afterwards
    // both are hidden and the main body stands alone.
    for (std::size_t p = 0; p < 3; ++p) {
        SetShown(item.silhouettes[p], !record.assembled && !record.parts[p]);
        SetShown(item.pieces[p], !record.assembled && record.parts[p]);
    }
}

void Showcase::CheckUnlockable(int value) {
    current = value;
    const FossilRecord record = FossilRecord::Read(value);
    SetShown(unlockButton, record.assemblable());
    // The index counts from zero and the text from one: value 1 among 7 items reads "Fossil 2 of
    // 7".
    const int count = menu ? static_cast<int>(menu->menuItems2.size()) : 0;
    if (fossilText) fossilText->text = fmt::format("Fossil {} of {}", value + 1, count);
    if (partsText)
        partsText->text = record.assembled ? std::string("Assembled")
                                           : fmt::format("{} of 3 parts found", record.found());
}

void Showcase::Unlock() {
    const FossilRecord record = FossilRecord::Read(current);
    if (!record.assemblable()) {
        // The control shows only for a complete, unassembled fossil; a stray
        // press pays nothing.
        Log::Warn("Fossil {} cannot be assembled ({} of 3 parts, assembled: {})", current,
                  record.found(), record.assembled);
        SetShown(unlockButton, false);
        return;
    }
    auto key = prefs::FossilKey(current);
    std::string s = key.Get();
    // A record with just the three part marks has no assembled mark yet: "111" grows to "1110"
    // here and then becomes "1111".
    if (s.size() <= kAssembledChar) s.resize(kAssembledChar + 1, '0');
    s[kAssembledChar] = '1';
    // Stored before the refresh below, because both calls read the record back. It also makes a
    // second press fail the check at the top, so the reward is paid once.
    key.Set(s);
    Log::Info("Fossil {} assembled: pet {} is unlocked", current, current);

    if (ChunkManager* planet = level.Get()) {
        if (GameCanvas* canvas = planet->gameCanvas.Get())
            if (ICoinBurst* burst = canvas->coinBurst.Get()) burst->Play();
        planet->UpdateCoins(assembleReward);
    }
    ShowItem(current);
    CheckUnlockable(current);
}

void Showcase::Back() {
    if (ChunkManager* planet = level.Get())
        if (GameCanvas* canvas = planet->gameCanvas.Get()) canvas->ShowGamePanel(true);
    HoldPlayer(false);
    if (GameCore* core = GameCore::Instance()) core->UnloadShowcase();
}

void Showcase::HoldPlayer(bool held) {
    // The keys that turn the carousel would walk the player below.
    ChunkManager* planet = level.Get();
    PlayerCtrl* player = planet ? planet->player.Get() : nullptr;
    // Acts only on a change, so the release in OnDestroy does nothing when Back has already let
    // the player go.
    if (!player || held == holdsPlayer_) return;
    holdsPlayer_ = held;
    player->canMove = !held;
}

}  // namespace siphon
