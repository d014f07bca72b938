#include "content/scenes/TutorialSetup.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/UiBuild.h"
#include "game/levels/ChunkManager.h"
#include "game/meta/Tut.h"
#include "game/ore/Stacker.h"
#include "game/player/PlayerCamera.h"
#include "game/ui/GameCanvas.h"

namespace siphon {
namespace {

constexpr float kLineHeight = 0.35f;  // m over the station's floor, clear of the soil's crust
constexpr float kLineWidth = 0.45f;  // m: a thumb's width on a 540x960 screen at the usual distance

}  // namespace

LineRenderer* BuildGuideLine(const std::string& name, GameObject* from, Vec4 color) {
    GameObject* go = GameObject::Create(name);
    if (from)
        go->transform().SetPosition(from->transform().position() + Vec3(0.0f, kLineHeight, 0.0f));
    auto* line = go->AddComponent<LineRenderer>();
    line->useWorldSpace = false;
    line->startWidth = kLineWidth;
    line->endWidth = kLineWidth * 0.6f;
    line->startColor = color;
    line->endColor = Vec4(color.x, color.y, color.z, 0.55f);
    line->positions = {Vec3(0.0f), Vec3(0.0f)};
    go->SetActive(false);
    return line;
}

Tut* BuildTutorial(ChunkManager& level, GameCanvas& canvas, PlayerCamera* camera, Stacker* stacker,
                   GameObject* player, const TutorialStations& stations) {
    GameObject* root = GameObject::Create("Tut");
    auto* tut = root->AddComponent<Tut>();
    tut->camSet = camera;
    tut->camTarget = GameObject::Create("TutCamTarget", &root->transform());
    tut->stacker = stacker;
    tut->player = player;
    tut->canvas = &canvas;
    tut->Converter = stations.selling;
    tut->UpgradePnt = stations.upgrade;
    tut->shop = stations.shop;
    tut->Pad = stations.rocket;
    tut->QuestButton = canvas.QuestButton;
    tut->ShowcaseButton = canvas.ShowcaseButton;
    tut->FossilHightLight = level.fossilHighlight;
    tut->upHl = level.UpgradeHighLight;

    LineRenderer* sell =
        BuildGuideLine("SellGuide", stations.selling, Vec4(1.0f, 0.83f, 0.3f, 1.0f));
    tut->Line = sell->gameObject();
    tut->lRenderer = sell;
    LineRenderer* up =
        BuildGuideLine("UpgradeGuide", stations.upgrade, Vec4(0.24f, 0.9f, 0.45f, 1.0f));
    tut->Line1 = up->gameObject();
    tut->l1Renderer = up;

    Transform* panel =
        canvas.GamePanel ? &canvas.GamePanel->transform() : &canvas.gameObject()->transform();
    Text* hint = MakeText("FullCanvas", panel, RectSpec::At({0.5f, 1.0f}, {0, -450}, {800, 70}),
                          "Follow the line to the station", 44.0f, Rgb(0xffd34d));
    hint->outline.enabled = true;
    hint->outline.color = Color{0.08f, 0.1f, 0.14f, 1.0f};
    hint->outline.distance = Vec2{3.0f, 3.0f};
    hint->gameObject()->SetActive(false);
    tut->FullCanvas = hint->gameObject();
    return tut;
}

}  // namespace siphon
