#pragma once
// Fixtures for game tests: a fresh data folder and preference store, a
// headless application, and the real start and planet scenes with a clock
// the test sets and the scripted advertisement kit.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/scenes/Scenes.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/GameCore.h"
#include "game/levels/ChunkManager.h"
#include "game/publisher/Kovo.h"
#include "game/publisher/ScriptedAdsBackend.h"
#include "tests/engine/storage_temp_folder.h"

namespace siphon::test {

/// Frames of 1/60 s that cover `seconds`.
inline int Frames(float seconds) {
    return static_cast<int>(seconds * 60.0f) + 1;
}

class GameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        PlayerPrefs::Open(folder_ / "prefs.db");
        app_ = std::make_unique<Application>(true);
        AudioListener::SetVolume(1.0f);
    }
    void TearDown() override { app_.reset(); }

    Application& app() { return *app_; }
    const TempDataFolder& folder() const { return folder_; }

    /// Registers the game's scenes with a fixed day and loads the start scene.
    void StartGame(LocalDateTime today = {2024, 5, 10, 9, 30, 0}) {
        today_ = today;
        GameSetup setup;
        setup.headless = true;
        setup.adsMode = "scripted";
        RegisterGameScenes(setup, [this] { return today_; });
        SceneManager::LoadScene(0);
    }
    /// Starts the game and steps until the current planet's scene runs.
    void StartOnPlanet(LocalDateTime today = {2024, 5, 10, 9, 30, 0}) {
        StartGame(today);
        app().StepFrames(Frames(0.9f));
    }

    static ScriptedAdsBackend& Ads() {
        return *dynamic_cast<ScriptedAdsBackend*>(KovoCore::Instance()->backend());
    }
    static AnalyticsLog& Analytics() { return KovoCore::Instance()->analytics(); }
    static GameCore& Core() { return *GameCore::Instance(); }
    static ChunkManager& Level() { return *ChunkManager::Instance(); }

    LocalDateTime today_;

  private:
    TempDataFolder folder_;
    std::unique_ptr<Application> app_;
};

}  // namespace siphon::test
