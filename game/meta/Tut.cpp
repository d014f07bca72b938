#include "game/meta/Tut.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/render/LineRenderer.h"
#include "game/core/Layers.h"
#include "game/core/PrefKeys.h"
#include "game/core/SetShown.h"
#include "game/ore/Stacker.h"
#include "game/player/PlayerCamera.h"
#include "game/ui/GameCanvas.h"

namespace siphon {
namespace {

// Eases in and out: slow off the player, quick over the ground, slow onto the station.
float Ease(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

bool Shown(const Ref<GameObject>& object) {
    return object && object->activeInHierarchy();
}

}  // namespace

// The soil between a station and the player stands above the station's
// floor, and a straight band would vanish into it: the line is bent over the
// ground, each point a little over whatever lies under it.
void AimGuideLine(LineRenderer& line, const GameObject& to) {
    const Vec3 from = line.transform().position();
    const Vec3 at = to.transform().position();
    const Vec3 flat(at.x - from.x, 0.0f, at.z - from.z);
    const int segments =
        std::clamp(static_cast<int>(glm::length(flat) / kGuideStep) + 1, 1, kGuideSegments);
    constexpr std::uint32_t kUnder = (1u << Layers::kTiles) | (1u << Layers::kGround);
    // Each look starts over both ends: from inside the soil a ray misses its top.
    const float top = std::max(from.y, at.y) + kGuideProbe;
    const float reach = top - std::min(from.y, at.y) + kGuideProbe;
    line.useWorldSpace = false;
    line.positions.resize(static_cast<std::size_t>(segments) + 1);
    for (int k = 0; k <= segments; ++k) {
        Vec3 p = flat * (static_cast<float>(k) / static_cast<float>(segments));
        RaycastHit hit;
        if (Physics::Raycast(Vec3(from.x + p.x, top, from.z + p.z), -kUp, reach, kUnder, hit))
            p.y = hit.point.y + kGuideLift - from.y;
        line.positions[static_cast<std::size_t>(k)] = p;
    }
}

void Tut::Start() {
    if (prefs::kTut.Get() == 1) {
        // Gone at the end of the frame; its Update must not run once more and
        // light a guide line nothing would hide again.
        SetEnabled(false);
        Destroy(gameObject());
        return;
    }
    SetShown(QuestButton.Get(), false);
    SetShown(ShowcaseButton.Get(), false);
    SetShown(FullCanvas.Get(), false);
    SetShown(Line.Get(), false);
    SetShown(Line1.Get(), false);
}

int Tut::StackCount() const {
    return stacker ? stacker->transform().childCount() : 0;
}

bool Tut::StackFull() const {
    return stacker && stacker->isFull();
}

void Tut::Update() {
    const float dt = Time::deltaTime;
    switch (state) {
        case 0:
            // A stack smaller than the threshold would never reach it: full counts too.
            if (StackCount() > kFirstPanPieces || StackFull()) {
                state = 1;
                StartPan(Converter, 0.5f);
            }
            break;
        case 2:
            if (StackCount() == 0) {
                state = 3;
                StartPan(UpgradePnt, 1.0f);
            }
            break;
        case 4:
            state = 5;
            StartPan(shop, 1.0f);
            break;
        case 6:
            if (canvas && canvas->StarOnBar(0).value_or(false)) {
                state = 7;
                StartPan(Pad, 1.0f);
            }
            break;
        case 8:
            prefs::kTut.Set(1);
            // The quests wait for the tour to end, not for the next visit.
            SetShown(QuestButton.Get(), true);
            state = 9;
            break;
        default:
            if (panning()) StepPan(dt);
            break;
    }

    if (Shown(FullCanvas)) {
        if (lRenderer && player) AimGuideLine(*lRenderer, *player);
        if (!StackFull()) {
            SetShown(FullCanvas.Get(), false);
            SetShown(Line.Get(), false);
        }
    } else if (cnt <= 1 && StackFull()) {
        SetShown(FullCanvas.Get(), true);
        SetShown(Line.Get(), true);
        if (lRenderer && player) AimGuideLine(*lRenderer, *player);
        ++cnt;
    }

    if (!upLine && Shown(upHl)) {
        upLine = true;
        SetShown(Line1.Get(), true);
    }
    if (Shown(Line1)) {
        if (l1Renderer && player) AimGuideLine(*l1Renderer, *player);
        if (!Shown(upHl)) SetShown(Line1.Get(), false);
    }

    if (!Shown(ShowcaseButton) && Shown(FossilHightLight)) SetShown(ShowcaseButton.Get(), true);
}

// A station this planet lacks (the rocket before it is built) is skipped, so
// the steps after it still come.
void Tut::StartPan(const Ref<GameObject>& to, float speed) {
    if (!to || !camSet || !camTarget) {
        Log::Info("Tutorial step {}: nothing to show there; going on", state);
        ++state;
        return;
    }
    to->SetActive(true);
    pan_ = Pan{};
    pan_.phase = Phase::Before;
    pan_.to = to;
    pan_.speed = speed;
    pan_.wait = kWait;
}

void Tut::StepPan(float dt) {
    Pan& p = pan_;
    if (!p.to || !camSet || !camTarget) return EndPan();
    Transform& cam = camTarget->transform();
    switch (p.phase) {
        case Phase::Before:
            p.wait -= dt;
            if (p.wait > 0.0f) return;
            p.homeTarget = camSet->target;
            p.homeLook = camSet->lookTarget;
            if (!p.homeTarget) return EndPan();
            cam.SetPosition(p.homeTarget->transform().position());
            if (p.homeLook) cam.SetRotation(p.homeLook->transform().rotation());
            camSet->target = camTarget;
            camSet->lookTarget = camTarget;
            p.start = cam.position();
            p.t = 0.0f;
            p.phase = Phase::Out;
            return;
        case Phase::Out:
            p.t += dt * p.speed;
            cam.SetPosition(p.start + (p.to->transform().position() - p.start) * Ease(p.t));
            if (p.t < 1.0f) return;
            p.wait = kWait;
            p.phase = Phase::Hold;
            return;
        case Phase::Hold:
            p.wait -= dt;
            if (p.wait > 0.0f) return;
            p.t = 0.0f;
            p.phase = Phase::Back;
            return;
        case Phase::Back: {
            p.t += dt * p.speed;
            const Vec3 from = p.to->transform().position();
            const Vec3 home = p.homeTarget ? p.homeTarget->transform().position() : p.start;
            cam.SetPosition(from + (home - from) * Ease(p.t));
            if (p.t >= 1.0f) EndPan();
            return;
        }
        case Phase::Idle:
            return;
    }
}

void Tut::EndPan() {
    if (camSet && pan_.homeTarget) {
        camSet->target = pan_.homeTarget;
        camSet->lookTarget = pan_.homeLook ? pan_.homeLook : pan_.homeTarget;
    }
    pan_ = Pan{};
    ++state;
}

}  // namespace siphon
