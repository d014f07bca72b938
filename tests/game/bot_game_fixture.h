#pragma once
// The real game in-process, as the binary runs it headless with --bot: the
// platform's headless services, the physics world, the bot's thumb, the event
// system and the registered scenes, from an empty data folder.
#include <memory>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Platform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Tween.h"
#include "game/bot/AutoPlayer.h"
#include "tests/game/game_test_helpers.h"

namespace siphon::test {

class BotGame : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        Input::Reset();
        PlatformOptions platform;
        platform.headless = true;
        InstallPlatform(app(), platform);
        app().AddService(std::make_unique<PhysicsWorld>());
        bot_ = app().AddService(std::make_unique<AutoPlayer>(app(), BotOptions{}));
        app().AddService(std::make_unique<EventSystem>());
        app().AddService(std::make_unique<TweenRunner>());
        PrepareData();
        StartOnPlanet();
    }
    /// Runs before the game starts: a test may store progress here.
    virtual void PrepareData() {}
    void TearDown() override {
        GameTest::TearDown();
        Input::Reset();
    }

    /// Steps frames until `done` holds or `seconds` of game time pass; true if it held.
    template <class Done>
    bool PlayUntil(float seconds, Done done) {
        const float end = Time::time + seconds;
        while (Time::time < end) {
            app().Step(Application::kHeadlessFrameTime);
            if (done()) return true;
        }
        return false;
    }

    AutoPlayer& bot() { return *bot_; }

  private:
    AutoPlayer* bot_ = nullptr;
};

}  // namespace siphon::test
