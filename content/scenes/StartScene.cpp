// The start scene: the publisher kit and the application core, both of which
// survive every later scene load.
#include "content/scenes/Scenes.h"
#include "content/scenes/TunedAssets.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiBuild.h"
#include "game/core/GameCore.h"
#include "game/publisher/Kovo.h"

namespace siphon {
namespace {

// In front of every level canvas; only the advertisements sit above it.
constexpr int kLoadingSortOrder = 900;

GameObject* BuildLoadingCanvas(Transform* parent) {
    Canvas* canvas = MakeCanvas("LoadingCanvas", kLoadingSortOrder, parent);
    Transform* root = &canvas->gameObject()->transform();
    Image* cover = MakeImage("Cover", root, RectSpec::Fill(), Rgb(0x14202c));
    Transform* c = &cover->gameObject()->transform();
    MakeText("Title", c, RectSpec::At({0.5f, 0.58f}, {0, 0}, {900, 200}), "SIPHON", 150.0f,
             Rgb(0xffd34d));
    MakeIcon("Gem", c, RectSpec::At({0.5f, 0.45f}, {0, 0}, {160, 160}), "gem");
    MakeText("Loading", c, RectSpec::At({0.5f, 0.36f}, {0, 0}, {700, 90}), "Loading...", 56.0f,
             Rgb(0xb8c4d0));
    return canvas->gameObject();
}

}  // namespace

void BuildStartScene(const GameSetup& setup, const DeviceClock& clock) {
    // The kit first: the core sets it up as it wakes.
    GameObject* kitObject = GameObject::Create("KovoKit");
    auto* kit = kitObject->AddComponent<KovoCore>();
    kit->mode = setup.adsMode;
    kit->settings = TunedPublisherSettings();

    GameObject* coreObject = GameObject::Create("GameCore");
    auto* music = coreObject->AddComponent<AudioSource>();
    music->loop = true;
    music->volume = 0.6f;
    if (AudioClips::Has("music")) music->clip = AudioClips::Get("music");

    auto* core = coreObject->AddComponent<GameCore>();
    core->MaxLevel = kMaxLevel;
    core->interstitialWarmUp = TunedGameTuning().interstitialWarmUp;
    core->CurrentVersion = SIPHON_VERSION;
    core->clock = clock;
    core->music = music;
    core->LoadingCanvas = BuildLoadingCanvas(&coreObject->transform());
    Canvas* idle = MakeCanvas("IdleCanvas", kLoadingSortOrder + 1, &coreObject->transform());
    core->InterOnIdleCounter = MakeRect("InterOnIdleCounter", &idle->gameObject()->transform(),
                                        RectSpec::At({0.5f, 0.8f}, {0, 0}, {240, 240}));
}

}  // namespace siphon
