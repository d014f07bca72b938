/*
 * Counts opened banks each frame, shows the guide line when all are open, and runs the way out
 * when the player accepts the popup. Update has two phases told apart by whether `lineObj` is
 * active: first it waits for the banks, then it only moves the line's end. Start and Exit hand the
 * level's beginning and end to the same SideLevelExit.
 */
#include "game/sidelevels/BonusExit.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Text.h"
#include "game/core/GameCore.h"
#include "game/core/SetShown.h"
#include "game/player/PlayerCamera.h"
#include "game/sidelevels/SideLevelExit.h"
#include "game/terrain/CashObject.h"

namespace siphon {
namespace {

bool IsPlayer(Collider* other) {
    return other && other->CompareTag("Player");
}

}  // namespace

void BonusExit::Start() {
    body = Player;
    if (SideLevelExit* way = exit.Get()) {
        const GameCore* core = GameCore::Instance();
        way->Begin(core ? core->bonus2ID : 0);
    }
}

int BonusExit::banksOpen() const {
    int n = 0;
    for (const Ref<CashObject>& bank : banks)
        if (!bank || bank->isCollected()) ++n;  // a bank gone counts as open
    return n;
}

void BonusExit::Update() {
    const int open = banksOpen();
    // `shownOpen_` starts at -1, so the text is written on the first frame even with no bank open,
    // and later only when the count changes.
    if (bankCounter && open != shownOpen_) {
        shownOpen_ = open;
        bankCounter->text = "Banks " + std::to_string(open) + "/" + std::to_string(banks.size());
    }
    if (lineObj && lineObj->activeSelf()) {
        if (line && body) {
            const Vec3 from = lineObj->transform().position();
            const Vec3 to = body->transform().position();
            line->useWorldSpace = false;
            if (line->positionCount() < 2) line->positions.resize(2, Vec3(0.0f));
            // The point is an offset from the anchor, kept level by y = 0: an anchor at x 10 and a
            // player at x 13 give x 3.
            line->SetPosition(1, Vec3(to.x - from.x, 0.0f, to.z - from.z));
        }
        return;
    }
    // Shown once the last bank starts breaking open, and never hidden again.
    if (open == static_cast<int>(banks.size())) {
        SetShown(lineObj, true);
        if (goalText) goalText->text = "Follow the line to the exit!";
    }
}

void BonusExit::OnTriggerEnter(Collider* other) {
    if (IsPlayer(other) && !exiting_) SetShown(UIPopUp, true);
}

void BonusExit::OnTriggerExit(Collider* other) {
    if (IsPlayer(other)) SetShown(UIPopUp, false);
}

void BonusExit::Exit() {
    if (exiting_) return;
    exiting_ = true;
    SetShown(UIPopUp, false);
    SetShown(Player, false);
    if (anim) anim->Play();
    if (PlayerCamera* cam = playerCamera.Get(); cam && pad) {
        cam->target = pad;
        cam->lookTarget = pad;
        cam->smooth = EndSmooth;
    }
    if (SideLevelExit* way = exit.Get()) way->Leave(leaveDelay);
}

}  // namespace siphon
