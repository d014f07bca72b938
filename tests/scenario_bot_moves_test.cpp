// How the bot moves on planet 1: through the cash pickup and out again, the
// nozzle onto soil under its own feet, away from soil it cannot reach, around
// a wall in its way, and a seed that changes its run and only its run.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/levels/ChunkManager.h"
#include "game/player/PlayerCtrl.h"
#include "game/selling/DropPoint.h"
#include "game/terrain/DigChunk.h"
#include "game/terrain/DigManager.h"
#include "tests/game/bot_game_fixture.h"

namespace siphon {
namespace {

using BotMoves = test::BotGame;

std::vector<GameObject*> AllSoil() {
    std::vector<GameObject*> out;
    DigManager* dig = ChunkManager::Instance()->digManager.Get();
    if (!dig) return out;
    for (const Ref<DigChunk>& c : dig->digChunks)
        if (c)
            for (const Ref<GameObject>& m : c->VerCol)
                if (GameObject* g = m.Get(); g && !g->destroyed()) out.push_back(g);
    return out;
}

float FlatDistance(Vec3 a, Vec3 b) {
    return glm::length(Vec2(a.x - b.x, a.z - b.z));
}

Vec3 BodyPosition() {
    return ChunkManager::Instance()->player->rb->position();
}

/// Puts the player's body (and the visible root after it) at `at`, at rest.
void PutPlayer(Vec3 at) {
    PlayerCtrl& player = *ChunkManager::Instance()->player;
    player.rb->SetVelocity(Vec3(0.0f));
    player.rb->transform().SetPosition(at);
    player.transform().SetPosition(at);
}

/// A solid box standing on the planet at `at`, `size` across, its depth along `facing`.
GameObject* SolidBox(Vec3 at, Vec3 facing, Vec3 size) {
    GameObject* box = GameObject::Create("TestObstacle");
    box->transform().SetPositionAndRotation(at, LookRotation(facing, glm::normalize(at)));
    box->AddComponent<BoxCollider>(size);
    return box;
}

TEST_F(BotMoves, WalksThroughTheCashPickupAndLeavesOnceTheCashHasSettled) {
    ChunkManager& level = Level();
    // Each visit to the pickup from the first sale on: how long it took and what it paid.
    struct Visit {
        float seconds;
        long long paid;
    };
    std::vector<Visit> visits;
    float since = -1.0f;
    long long cashAtStart = 0;
    PlayUntil(150.0f, [&] {
        const bool collecting = bot().goal() == AutoPlayer::Goal::Collect;
        if (collecting && since < 0.0f) since = Time::time, cashAtStart = level.Cash();
        if (!collecting && since >= 0.0f) {
            visits.push_back({Time::time - since, level.Cash() - cashAtStart});
            since = -1.0f;
        }
        return visits.size() >= 3;
    });
    ASSERT_GE(visits.size(), 3u) << "the bot sold fewer than three times";
    for (const Visit& v : visits) {
        EXPECT_LT(v.seconds, 6.0f) << "a visit to the pickup took " << v.seconds << " s";
        EXPECT_GT(v.paid, 0) << "a visit that took " << v.seconds << " s collected nothing";
    }
}

TEST_F(BotMoves, DigsTheSoilUnderItsOwnFeet) {
    // Stand the player right on a marker, away from the stations, with no
    // other soil near: the nozzle reaches ahead of the feet, so the bot has
    // to step back to dig it.
    const Vec3 start = BodyPosition();
    GameObject* under = nullptr;
    for (GameObject* m : AllSoil()) {
        const float d = FlatDistance(m->transform().position(), start);
        if (d > 6.0f && d < 12.0f) {
            under = m;
            break;
        }
    }
    ASSERT_NE(under, nullptr) << "no soil 6 to 12 m from the start";
    const Ref<GameObject> marker = under;
    const Vec3 at = under->transform().position();
    for (GameObject* m : AllSoil())
        if (m != under && FlatDistance(m->transform().position(), at) < 8.0f) Destroy(m);
    PutPlayer(at + glm::normalize(at) * 0.2f);
    const bool dug = PlayUntil(8.0f, [&] { return !marker; });
    EXPECT_TRUE(dug) << "the marker under the feet stood for 8 s; the bot is "
                     << FlatDistance(BodyPosition(), at) << " m from it";
}

TEST_F(BotMoves, GivesUpOnSoilItCannotReachAndDigsElsewhere) {
    // A solid block over the soil nearest the start: the markers under its
    // middle are out of the nozzle's reach, however the bot pushes.
    const Vec3 start = BodyPosition();
    GameObject* nearest = nullptr;
    float best = 1e9f;
    for (GameObject* m : AllSoil()) {
        const float d = FlatDistance(m->transform().position(), start);
        if (d > 4.0f && d < best) best = d, nearest = m;
    }
    ASSERT_NE(nearest, nullptr);
    const Vec3 centre =
        nearest->transform().position() +
        glm::normalize(Vec3(nearest->transform().position() - start) * Vec3(1.0f, 0.0f, 1.0f)) *
            4.0f;
    SolidBox(centre, Vec3(0.0f, 0.0f, 1.0f), Vec3(9.0f, 4.0f, 9.0f));
    auto outside = [&] {
        int n = 0;
        for (GameObject* m : AllSoil()) n += FlatDistance(m->transform().position(), centre) > 6.5f;
        return n;
    };
    int inside = 0;
    for (GameObject* m : AllSoil())
        inside += FlatDistance(m->transform().position(), centre) < 2.0f;
    ASSERT_GT(inside, 5) << "the block covers too little soil to test";

    PlayUntil(30.0f, [] { return false; });
    const int before = outside();
    PlayUntil(30.0f, [] { return false; });
    EXPECT_GT(before - outside(), 20) << "in the second half minute the bot dug "
                                      << before - outside() << " markers away from the block";
}

TEST_F(BotMoves, WalksAroundAWallBetweenItAndTheSellingStation) {
    // As soon as the bot heads for the station with a full stack from afar, a
    // wall goes up across its way, longer than a sidestep.
    Vec3 station(0.0f);
    for (DropPoint* d : FindObjectsOfType<DropPoint>()) station = d->transform().position();
    ASSERT_TRUE(PlayUntil(180.0f, [&] {
        return bot().goal() == AutoPlayer::Goal::Sell &&
               FlatDistance(BodyPosition(), station) > 8.0f;
    })) << "the bot never went to sell from afar";
    const Vec3 from = BodyPosition();
    Vec3 way = station - from;
    way.y = 0.0f;
    way = glm::normalize(way);
    const Vec3 at = from + way * 2.5f;
    SolidBox(at, way, Vec3(10.0f, 4.0f, 0.6f));
    const int stacked = bot().stats().stacked;
    ASSERT_GT(stacked, 0);
    EXPECT_TRUE(PlayUntil(45.0f, [&] { return bot().stats().stacked == 0; }))
        << "the stack was not sold within 45 s of the wall going up; unstucks "
        << bot().stats().unstucks;
}

/// Where the bot stands every two seconds of a 40 s run from an empty data folder.
std::vector<Vec3> Trace(std::uint32_t seed) {
    TempDataFolder folder;
    PlayerPrefs::Open(folder / "prefs.db");
    Input::Reset();
    Random::InitState(seed);
    std::vector<Vec3> trace;
    {
        Application app(true);
        PlatformOptions platform;
        platform.headless = true;
        InstallPlatform(app, platform);
        app.AddService(std::make_unique<PhysicsWorld>());
        BotOptions options;
        options.seed = seed;
        app.AddService(std::make_unique<AutoPlayer>(app, options));
        app.AddService(std::make_unique<EventSystem>());
        app.AddService(std::make_unique<TweenRunner>());
        GameSetup setup;
        setup.headless = true;
        setup.adsMode = "scripted";
        RegisterGameScenes(setup, [] { return LocalDateTime{2024, 5, 10, 9, 30, 0}; });
        SceneManager::LoadScene(0);
        float next = 2.0f;
        while (Time::time < 40.0f) {
            app.Step(Application::kHeadlessFrameTime);
            if (Time::time >= next && ChunkManager::Instance() &&
                ChunkManager::Instance()->player) {
                trace.push_back(BodyPosition());
                next += 2.0f;
            }
        }
        app.Quit();
    }
    Input::Reset();
    return trace;
}

TEST(BotSeed, ASeedRepeatsItsRunAndAnotherSeedPlaysDifferently) {
    const std::vector<Vec3> first = Trace(11);
    const std::vector<Vec3> again = Trace(11);
    const std::vector<Vec3> other = Trace(12);
    ASSERT_EQ(first.size(), again.size());
    ASSERT_EQ(first.size(), other.size());
    ASSERT_GT(first.size(), 10u);
    float apart = 0.0f, repeat = 0.0f;
    for (std::size_t k = 0; k < first.size(); ++k) {
        repeat = std::max(repeat, glm::length(first[k] - again[k]));
        apart = std::max(apart, glm::length(first[k] - other[k]));
    }
    EXPECT_LT(repeat, 1e-3f) << "one seed played two different runs";
    EXPECT_GT(apart, 2.0f) << "two seeds walked the same way";
}

}  // namespace
}  // namespace siphon
