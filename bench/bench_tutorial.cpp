// Aiming a guide line on planet 1: the line to the auto-miner's pad bent over
// the real soil to the player, once per frame while it shows.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>

#include "content/scenes/Scenes.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Platform.h"
#include "engine/render/LineRenderer.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/levels/ChunkManager.h"
#include "game/meta/Tut.h"
#include "game/player/PlayerCtrl.h"

namespace siphon {
namespace {

void BM_AimGuideLine(benchmark::State& state) {
    Log::SetConsoleLevel(LogLevel::Error);
    std::string pattern = (std::filesystem::temp_directory_path() / "siphon-guide-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    DataFolder::SetOverride(pattern);
    PlayerPrefs::Open(std::filesystem::path(pattern) / "prefs.db");
    Time::Reset();
    Input::Reset();
    {
        Application app(true);
        PlatformOptions platform;
        platform.headless = true;
        InstallPlatform(app, platform);
        app.AddService(std::make_unique<PhysicsWorld>());
        GameSetup setup;
        setup.headless = true;
        RegisterScenes(setup);
        SceneManager::LoadScene(0);
        while (Time::time < 2.0f) app.Step(Application::kHeadlessFrameTime);
        LineRenderer* line = nullptr;
        for (LineRenderer* l : FindObjectsOfType<LineRenderer>(true))
            if (l->gameObject()->name == "Tut3Guide") line = l;
        ChunkManager* level = ChunkManager::Instance();
        if (!line || !level || !level->player) {
            state.SkipWithError("planet 1 has no guide line to the auto-miner");
        } else {
            const GameObject& player = *level->player->PlayerDecoy;
            for (auto _ : state) {
                AimGuideLine(*line, player);
                benchmark::DoNotOptimize(line->positions.data());
            }
            state.counters["points"] = static_cast<double>(line->positions.size());
        }
        app.Quit();
    }
    PlayerPrefs::Close();
    DataFolder::SetOverride({});
    std::filesystem::remove_all(pattern);
}
BENCHMARK(BM_AimGuideLine)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace siphon
