/*
 * Checks how a digger's trigger ball queues soil tiles, switches buried objects and runs the
 * suction and collect effects. The fixture lays one chunk of four tiles along x and carries
 * diggers on kinematic bodies. A test moves a digger into or out of reach, calls Steps so that
 * physics can report the contact, then reads the chunk's toClean list and the digger's effects. No
 * dig task runs, so queued tiles stay in the list, and the tests hand HandleEffects the result a
 * chunk's pass would report.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/audio/SynthClips.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Animation.h"
#include "game/terrain/DigChunk.h"
#include "game/terrain/Digger.h"
#include "game/terrain/Digger_Static.h"
#include "game/terrain/IDigObject.h"
#include "tests/engine/physics_test_helpers.h"

namespace siphon {
namespace {

/// A buried object that only counts how the vacuum switches it.
class CountingDigObject : public Behaviour, public IDigObject {
  public:
    // Counting the calls tells one switch on contact from a switch repeated at every step.
    void Activate() override { ++activations, active = true; }
    void Deactivate() override { ++deactivations, active = false; }
    int activations = 0;
    int deactivations = 0;
    bool active = false;
};

class DiggerTest : public test::PhysicsTest {
  protected:
    DiggerTest() {
        // A row of four tiles, one metre apart, with awake markers and no dig task.
        GameObject* go = GameObject::Create("0:0:0");
        chunk = go->AddComponent<DigChunk>();
        // The tag is what makes a collider count as soil for a digger.
        chunk->VerPre = Template("VerPre", [](GameObject& marker) {
            marker.tag = "VerCol";
            marker.AddComponent<BoxCollider>(Vec3(0.3f));
        });
        chunk->vertices = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
        // The arrays run in parallel: element i of each belongs to tile i, so each needs as many
        // entries as vertices.
        chunk->baseVertex = chunk->vertices;
        chunk->dug.assign(4, 1.0f);
        chunk->dugOre.assign(4, 0.0f);
        chunk->type.assign(4, 0);
        chunk->digPower.assign(4, 0.3f);
        chunk->RestoreMarkers({0, 1, 2, 3}, {});
        chunk->ColliderSet->SetActive(true);
    }

    /// A digging ball on a kinematic body, as the vacuum carries it.
    template <class T>
    T* MakeDigger(const char* name, Vec3 at, float radius = 0.4f) {
        // Holds back waking until the function returns, so T wakes on an object that already has
        // its collider and body. The ball reaches 0.4 from its centre and the tiles lie 1 apart,
        // so centred on one tile it touches that tile alone.
        World::BuildScope scope;
        GameObject* go = GameObject::Create(name);
        go->transform().SetPosition(at);
        go->AddComponent<SphereCollider>(radius)->SetIsTrigger(true);
        go->AddComponent<Rigidbody>()->SetIsKinematic(true);
        return go->AddComponent<T>();
    }

    /// The player's digger with its whole look.
    Digger* MakeVacuum(Vec3 at, bool withNozzle = true) {
        Digger* d = MakeDigger<Digger>("Vacuum", at);
        World::BuildScope scope;  // the effects wake with playOnAwake already off
        auto quiet = [&](const char* name) {
            // The effects are children of the digger, so switching its object off takes them
            // along.
            auto* ps = GameObject::Create(name, &d->transform())->AddComponent<ParticleSystem>();
            ps->main.playOnAwake = false;
            return ps;
        };
        d->DefaultLine = quiet("Line");
        for (int i = 0; i < 3; ++i) d->CollectEffect[i] = quiet("Collect");
        line = d->DefaultLine.Get();
        sound = d->gameObject()->AddComponent<AudioSource>();
        sound->clip = SynthesiseClip("suction");
        sound->loop = true;
        d->audioSource = sound;
        // Without a nozzle both blowerAnim and the fixture's nozzle pointer stay unset.
        if (withNozzle) {
            auto* anim = GameObject::Create("Nozzle")->AddComponent<Animation>();
            // The clip moves nothing, since the tests only ask whether it is playing.
            anim->AddClip({"Blow", 0.4f, true, [](GameObject&, float) {}});
            d->blowerAnim = anim;
            nozzle = anim;
        }
        return d;
    }

    CountingDigObject* MakeDigObject(Vec3 at) {
        GameObject* go = GameObject::Create("Rock");
        go->tag = "DigObject";
        go->transform().SetPosition(at);
        go->AddComponent<BoxCollider>(Vec3(0.6f));
        return go->AddComponent<CountingDigObject>();
    }

    void Steps(int frames = 3) { app.StepFrames(frames); }  // three frames hold two steps
    void Place(Behaviour* b, Vec3 at) { b->transform().SetPosition(at); }

    DigChunk* chunk = nullptr;
    ParticleSystem* line = nullptr;
    AudioSource* sound = nullptr;
    Animation* nozzle = nullptr;
};

TEST_F(DiggerTest, AMarkerTouchedByTwoDiggersIsQueuedOnce) {
    // Tile 0 is in reach of both balls: one centre is 0.2 above it, the other about 0.22 away from
    // below. Its index must still enter the list once.
    MakeVacuum(Vec3(0.0f, 0.2f, 0.0f));
    MakeDigger<Digger_Static>("Static", Vec3(0.1f, -0.2f, 0.0f));
    Steps();
    EXPECT_EQ(chunk->toClean, std::vector<int>{0});
    EXPECT_FALSE(chunk->Cleaned);
}

TEST_F(DiggerTest, SuctionRunsOnlyWhileTouching) {
    // Five units up is out of reach of every tile, which shows the effects at rest before the
    // contact starts them.
    Digger* d = MakeVacuum(Vec3(0.0f, 5.0f, 0.0f));
    Steps();
    EXPECT_FALSE(d->sucking());
    EXPECT_FALSE(line->isEmitting());
    EXPECT_FALSE(sound->isPlaying());

    Place(d, Vec3(1.0f, 0.0f, 0.0f));
    Steps();
    EXPECT_EQ(chunk->toClean, std::vector<int>{1});
    EXPECT_TRUE(d->sucking());
    EXPECT_TRUE(line->isEmitting());
    EXPECT_TRUE(sound->isPlaying());
    EXPECT_TRUE(nozzle->isPlaying());

    // The sound loops, so it would play on if losing the contact did not stop it.
    Place(d, Vec3(1.0f, 5.0f, 0.0f));
    Steps();
    EXPECT_FALSE(d->sucking());
    EXPECT_FALSE(line->isEmitting());
    EXPECT_FALSE(sound->isPlaying());
    EXPECT_FALSE(nozzle->isPlaying());
}

TEST_F(DiggerTest, OnADigObjectOnlySuctionStaysAndCollectEffectsStop) {
    Digger* d = MakeVacuum(Vec3(2.0f, 0.0f, 0.0f));
    Steps();
    // Flag i belongs to CollectEffect[i], so the first and third emit and the second stays off.
    const bool dugSoil[3] = {true, false, true};  // what a chunk's pass reports
    d->HandleEffects(dugSoil);
    Steps(1);
    EXPECT_TRUE(d->CollectEffect[0]->isEmitting());
    EXPECT_FALSE(d->CollectEffect[1]->isEmitting());
    EXPECT_TRUE(d->CollectEffect[2]->isEmitting());

    // The rock lies 3 units from the row of tiles, so from here on the digger touches a dig object
    // and no soil. Suction goes on, while the collect effects started above have to end.
    CountingDigObject* rock = MakeDigObject(Vec3(0.0f, 0.0f, 3.0f));
    Place(d, Vec3(0.0f, 0.0f, 3.0f));
    Steps();
    // Steps holds more than one physics step, so a count of 1 shows that the object is switched
    // when contact begins and not at every step.
    EXPECT_EQ(rock->activations, 1);
    EXPECT_TRUE(rock->active);
    EXPECT_TRUE(d->sucking());
    EXPECT_TRUE(line->isEmitting());
    EXPECT_TRUE(sound->isPlaying());
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(d->collecting(i)) << i;
        EXPECT_FALSE(d->CollectEffect[i]->isEmitting()) << i;
    }

    Place(d, Vec3(0.0f, 5.0f, 3.0f));
    Steps();
    EXPECT_EQ(rock->deactivations, 1);
    EXPECT_FALSE(rock->active);
    EXPECT_FALSE(d->sucking());
}

TEST_F(DiggerTest, WithoutANozzleAnimationContactsDigButStartAndStopNothing) {
    Digger* d = MakeVacuum(Vec3(0.0f, 5.0f, 0.0f), /*withNozzle=*/false);
    Steps();
    // Taken after the first steps, so a play or stop made while the digger wakes is not charged to
    // the contact below.
    const int plays = sound->playCount();
    const int stops = sound->stopCount();
    Place(d, Vec3(3.0f, 0.0f, 0.0f));
    Steps();
    EXPECT_EQ(chunk->toClean, std::vector<int>{3});
    // The contact still counts as sucking and still queues the tile; only the sound is left as it
    // was.
    EXPECT_TRUE(d->sucking());
    Place(d, Vec3(3.0f, 5.0f, 0.0f));
    Steps();
    EXPECT_FALSE(d->sucking());
    EXPECT_EQ(sound->playCount(), plays);
    EXPECT_EQ(sound->stopCount(), stops);
}

TEST_F(DiggerTest, ASwappedOutDiggerRestartsItsEffectsWhenItComesBack) {
    Digger* d = MakeVacuum(Vec3(0.0f, 0.0f, 0.0f));
    Steps();
    const bool dugSoil[3] = {false, true, false};
    d->HandleEffects(dugSoil);
    Steps(1);
    ASSERT_TRUE(d->CollectEffect[1]->isEmitting());
    d->gameObject()->SetActive(false);  // a tool takes over the vacuum
    // No frame runs between the switch and this check, so the emission has to end at once.
    EXPECT_FALSE(d->CollectEffect[1]->isEmitting());
    d->gameObject()->SetActive(true);
    Steps();  // back on the soil
    // These are the same flags as before. A digger that still remembered effect 1 as running would
    // see no change in them and leave it silent.
    d->HandleEffects(dugSoil);
    Steps(1);
    EXPECT_TRUE(d->CollectEffect[1]->isEmitting());
}

TEST_F(DiggerTest, AMarkerThatDoesNotFitIsSkippedAndReportedOnce) {
    // It hangs among the chunk's own markers and carries the soil tag, but its name fits no tile.
    // Being 3 units off the row, it is the only thing the digger touches.
    GameObject* stray = GameObject::Create("not-a-tile", &chunk->ColliderSet->transform());
    stray->tag = "VerCol";
    stray->transform().SetPosition(Vec3(0.0f, 0.0f, -3.0f));
    stray->AddComponent<BoxCollider>(Vec3(0.3f));
    LogCapture log;
    Digger* d = MakeVacuum(Vec3(0.0f, 0.0f, -3.0f));
    // Twelve frames hold several steps of unbroken contact, so a message repeated at each step
    // would raise the count above 1.
    Steps(12);
    EXPECT_TRUE(chunk->toClean.empty());
    EXPECT_EQ(log.Count("not-a-tile"), 1);
    EXPECT_TRUE(d->sucking());  // it still touched something tagged as soil
}

TEST_F(DiggerTest, StoneCollectPlaysKnownBurstsOnly) {
    Digger* d = MakeVacuum(Vec3(0.0f, 5.0f, 0.0f));
    auto* burst = GameObject::Create("Burst")->AddComponent<ParticleSystem>();
    burst->main.playOnAwake = false;
    // With a single burst only index 0 is valid; 4 and -1 are each logged, which makes the two
    // messages counted at the end.
    d->StoneCollect.push_back(burst);
    LogCapture log;
    d->PlayStoneCollect(0);
    d->PlayStoneCollect(4);
    d->PlayStoneCollect(-1);
    EXPECT_TRUE(burst->isPlaying());
    EXPECT_EQ(log.Count("no collect burst"), 2);
}

}  // namespace
}  // namespace siphon
