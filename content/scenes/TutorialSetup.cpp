#include "content/scenes/TutorialSetup.h"

#include <string>
#include <vector>

#include "content/stations/StationSign.h"
#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/UiBuild.h"
#include "game/levels/ChunkManager.h"
#include "game/meta/Tut.h"
#include "game/meta/Tut2.h"
#include "game/meta/Tut3.h"
#include "game/ore/Stacker.h"
#include "game/player/PlayerCamera.h"
#include "game/ui/GameCanvas.h"

namespace siphon {
namespace {

constexpr float kLineHeight = 0.35f;  // m: the line's origin over the station's floor
constexpr float kLineWidth = 0.45f;  // m: a thumb's width on a 540x960 screen at the usual distance

}  // namespace

// A bright band from the station to the player; its tutorial bends it over
// the ground every frame it shows.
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

namespace {

// What a guide line is for, on a dark pill under the side buttons (clear of
// the "Upgrade ready!" notice and the star banners), in the line's colour;
// hidden. One line shows at a time, so the hints share the place.
constexpr float kHintY = -860.0f;

GameObject* BuildHint(GameCanvas& canvas, const char* name, const std::string& words, Color color) {
    Transform* panel =
        canvas.GamePanel ? &canvas.GamePanel->transform() : &canvas.gameObject()->transform();
    Image* pill = MakeImage(name, panel, RectSpec::At({0.5f, 1.0f}, {0, kHintY}, {900, 84}),
                            Rgb(0x141c26, 0.85f), ImageShape::RoundedRect);
    pill->raycastTarget = false;
    Text* text = MakeText("Text", T(pill), RectSpec::Fill(6.0f), words, 44.0f, color);
    text->raycastTarget = false;
    pill->gameObject()->SetActive(false);
    return pill->gameObject();
}

struct CashGuideLook {
    const char* name;
    Vec4 color;
    const char* hint;  ///< what the line is for, on the game panel while it shows
    const char* sign;  ///< over the station at the line's end
};

template <class Guide>
Guide* BuildCashGuide(const CashGuideLook& look, ChunkManager& level, GameCanvas* canvas,
                      GameObject* player, GameObject* station, const EarnedStations& earned) {
    auto* guide = GameObject::Create(look.name)->AddComponent<Guide>();
    guide->level = &level;
    guide->player = player;
    guide->earned = earned;
    if (!station) return guide;
    LineRenderer* line = BuildGuideLine(std::string(look.name) + "Guide", station, look.color);
    guide->Line = line->gameObject();
    guide->lRenderer = line;
    if (canvas) {
        guide->Hint = BuildHint(*canvas, (std::string(look.name) + "Hint").c_str(), look.hint,
                                Color{look.color.x, look.color.y, look.color.z, 1.0f});
        // The sign stands while the line does.
        AddStationSign(*line->gameObject(), *canvas, look.sign);
    }
    return guide;
}

}  // namespace

CashTutorials BuildCashTutorials(ChunkManager& level, GameCanvas* canvas, GameObject* player,
                                 GameObject* workerStation, GameObject* minerPad,
                                 const EarnedStations& earned, const Tut* tour) {
    CashTutorials out;
    if (workerStation)
        out.workers =
            BuildCashGuide<Tut2>({"Tut2", Vec4(0.35f, 0.75f, 1.0f, 1.0f),
                                  "300 cash: follow the line to hire a worker", "WORKERS"},
                                 level, canvas, player, workerStation, earned);
    out.miner = BuildCashGuide<Tut3>({"Tut3", Vec4(1.0f, 0.55f, 0.2f, 1.0f),
                                      "Follow the line to build the auto-miner", "AUTO-MINER"},
                                     level, canvas, player, minerPad, earned);
    std::vector<Ref<GameObject>> tourLines;
    if (tour) tourLines = {tour->Line, tour->Line1};
    out.miner->otherLines = tourLines;
    if (out.workers) {
        out.workers->otherLines = tourLines;
        out.workers->otherLines.push_back(out.miner->Line);
        out.miner->otherLines.push_back(out.workers->Line);
    }
    return out;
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

    tut->FullCanvas =
        BuildHint(canvas, "FullCanvas", "Full! Follow the line to sell", Rgb(0xffd34d));
    return tut;
}

}  // namespace siphon
