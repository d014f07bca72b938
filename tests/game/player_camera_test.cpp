/*
 * Checks PlayerCamera on a bare rig: when it rests or follows, how fast it nears its goal, where
 * that goal lies in the spherical mode, and how it fades scenery standing before the target. The
 * tests place transforms by hand, step the application and read the camera's state back. Whether
 * it follows carries over from frame to frame, so cases that need a resting camera call Settle
 * first. CameraFade reuses the same rig and adds boxes that share one material.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/player/PlayerCamera.h"
#include "tests/engine/ui_test_helpers.h"

namespace siphon {
namespace {

class CameraTest : public ::testing::Test {
  protected:
    CameraTest() {
        app.AddService(std::make_unique<PhysicsWorld>());
        // Waking is held back until this scope ends with the constructor, so PlayerCamera wakes
        // with its fields already set.
        World::BuildScope scope;
        target = GameObject::Create("Target");
        look = GameObject::Create("LookPoint");
        rig = GameObject::Create("CameraRig");
        view = rig->AddComponent<Camera>();
        follow = rig->AddComponent<PlayerCamera>();
        follow->target = target;
        follow->lookTarget = look;
        follow->decoy = GameObject::Create("CameraDecoy");
        follow->cam = rig;
        follow->myCamera = view;
        follow->Spherical = false;
        follow->offSet = Vec3(0.0f, 5.0f, -8.0f);
    }

    /// Camera at its goal looking at the target, look point on the target: resting.
    void Settle() {
        target->transform().SetPosition(Vec3(0.0f));
        look->transform().SetPosition(Vec3(0.0f));
        // Goal is worked out from the target's transform, so the target has to be placed before
        // this line.
        rig->transform().SetPosition(follow->Goal());
        rig->transform().LookAt(Vec3(0.0f));
        app.Step(Application::kHeadlessFrameTime);
        ASSERT_FALSE(follow->following());
    }

    // Declared before app, so it is constructed first and destroyed last.
    test::ScreenSize screen{540, 960};
    Application app;
    GameObject* target = nullptr;
    GameObject* look = nullptr;
    GameObject* rig = nullptr;
    Camera* view = nullptr;
    PlayerCamera* follow = nullptr;
};

TEST_F(CameraTest, RestsWhileTheLookPointStaysInTheCentredBox) {
    // The cases pin the box to about 200 pixels either side of the centre and 350 above and below:
    // (-199, -349) rests, while 201 in x or -351 in y is enough alone to start following.
    struct Case {
        Vec2 fromCentre;  ///< pixels of the 1080 x 1920 screen
        bool follows;
    } cases[] = {{{150, 300}, false}, {{-199, -349}, false}, {{150, 360}, true},
                 {{-210, 0}, true},   {{0, -351}, true},     {{201, 0}, true}};
    // On the reference screen a pixel is a pixel; on half its size each counts twice.
    for (Vec2 size : {Vec2(1080, 1920), Vec2(540, 960)}) {
        test::ScreenSize::Set(static_cast<int>(size.x), static_cast<int>(size.y));
        // At 540 x 960 this is 0.5, so the case (150, 300) is placed 75 and 150 real pixels from
        // the centre and must be read back as 150 and 300.
        const float perPixel = size.x / 1080.0f;
        for (const Case& c : cases) {
            Settle();
            // The followed body walks on; only the look point's place on screen decides.
            target->transform().SetPosition(Vec3(3.0f, 0.0f, 0.0f));
            const Vec2 onScreen = 0.5f * size + c.fromCentre * perPixel;
            // Finds the world point 8 units deep that appears at the wanted pixel;
            // LookPointOnScreen then makes the way back, with 0.1 pixel allowed for rounding.
            look->transform().SetPosition(view->ScreenToWorldPoint(Vec3(onScreen, 8.0f)));
            Vec2 seen;
            ASSERT_TRUE(follow->LookPointOnScreen(seen));
            EXPECT_NEAR(seen.x, c.fromCentre.x, 0.1f);
            EXPECT_NEAR(seen.y, c.fromCentre.y, 0.1f);
            const Vec3 before = rig->transform().position();
            app.Step(Application::kHeadlessFrameTime);
            EXPECT_EQ(follow->following(), c.follows)
                << size.x << ": " << c.fromCentre.x << "," << c.fromCentre.y;
            // The target's step of 3 units has moved the goal away, so a camera that follows
            // cannot stand still by already being there.
            EXPECT_EQ(rig->transform().position() != before, c.follows);
        }
    }
}

TEST_F(CameraTest, FollowsALookPointBehindIt) {
    Settle();
    target->transform().SetPosition(Vec3(3.0f, 0.0f, 0.0f));
    // The target's step moved the goal but not yet the rig, so this point lies 2 units behind the
    // rig and 3 to its side. A perspective projection alone can put such a point inside the
    // screen, hence the separate case.
    look->transform().SetPosition(follow->Goal() - rig->transform().forward() * 2.0f);
    app.Step(Application::kHeadlessFrameTime);
    EXPECT_TRUE(follow->following());
}

TEST_F(CameraTest, GlidesAboutOnePointThreePercentPerFrame) {
    rig->transform().SetPosition(follow->Goal() + Vec3(10.0f, 0.0f, 0.0f));
    app.Step(Application::kHeadlessFrameTime);
    // One frame of 1/60 second closes 0.8/60 of the gap, so about 9.867 of the 10 units remain.
    EXPECT_NEAR(glm::distance(rig->transform().position(), follow->Goal()),
                10.0f * (1.0f - 0.8f / 60.0f), 1e-3f);
}

TEST_F(CameraTest, SphericalGoalRisesAwayFromThePlanetCentre) {
    follow->Spherical = true;
    follow->dis = 1.2f;
    follow->offSet = Vec3(1.0f, 3.0f, -6.0f);
    target->transform().SetPositionAndRotation(Vec3(0.0f, 30.0f, 0.0f),
                                               AngleAxis(90.0f, kUp));  // facing +x
    Vec3 g = follow->Goal();
    EXPECT_NEAR(g.x, -6.0f, 1e-4f);  // behind along its forward (+x)
    // The target's distance from the centre is multiplied by dis first, 30 * 1.2 = 36, and the
    // offset's 3 upwards is added after that, which makes 39.
    EXPECT_NEAR(g.y, 36.0f + 3.0f, 1e-4f);
    EXPECT_NEAR(g.z, -1.0f, 1e-4f);  // its right is -z
}

// Three boxes on the scenery layer, of which only A starts on the line between the camera and the
// target at the origin.
class CameraFade : public CameraTest {
  protected:
    static constexpr int kScenery = 3;

    CameraFade() {
        follow->offSet = Vec3(0.0f, 0.0f, -10.0f);
        follow->smooth = 0.0f;  // it stays a little off its goal and keeps following
        follow->layer = Physics::LayerBit(kScenery);
        // This is 2 units short of the goal at z = -10, a gap that zero smooth leaves open.
        rig->transform().SetPosition(Vec3(0.0f, 0.0f, -12.0f));
        shared = std::make_shared<Material>("Rock");
        a = Blocker("A", Vec3(0, 0, -6));
        b = Blocker("B", Vec3(5, 0, -6));
        bystander = Blocker("C", Vec3(-5, 0, -6));
    }
    // All blockers draw with the same material, so a fade written into it would show on every one
    // of them.
    MeshRenderer* Blocker(const char* name, Vec3 at) {
        GameObject* go = GameObject::Create(name);
        go->layer = kScenery;
        go->transform().SetPosition(at);
        go->AddComponent<BoxCollider>(Vec3(1.0f));
        return go->AddComponent<MeshRenderer>(MakeCube(), shared);
    }
    // Reads what the renderer draws with at the moment, which shows a fade while shared keeps its
    // alpha of 1.
    static float Alpha(const MeshRenderer* r) { return r->drawnMaterial()->color.a; }
    void Frames() { app.StepFrames(2); }  // a physics step moves the boxes, then the camera looks

    std::shared_ptr<Material> shared;
    MeshRenderer* a = nullptr;
    MeshRenderer* b = nullptr;
    MeshRenderer* bystander = nullptr;
};

TEST_F(CameraFade, HandsTheFadeFromOneBlockerToTheNext) {
    Frames();
    EXPECT_EQ(follow->fadedCollider(), a->GetComponent<Collider>());
    EXPECT_FLOAT_EQ(Alpha(a), 0.25f);
    EXPECT_FLOAT_EQ(shared->color.a, 1.0f);  // the shared material is left alone
    EXPECT_FLOAT_EQ(Alpha(bystander), 1.0f);
    Frames();
    EXPECT_FLOAT_EQ(Alpha(a), 0.25f);  // still blocking: still faded

    // Both boxes move before the same step, so A has to be restored in the pass that fades B.
    a->transform().SetPosition(Vec3(5, 0, 0));
    b->transform().SetPosition(Vec3(0, 0, -5));
    Frames();
    EXPECT_EQ(follow->fadedCollider(), b->GetComponent<Collider>());
    EXPECT_FLOAT_EQ(Alpha(a), 1.0f);
    EXPECT_FLOAT_EQ(Alpha(b), 0.25f);

    b->transform().SetPosition(Vec3(-5, 5, 0));
    Frames();
    EXPECT_EQ(follow->fadedCollider(), nullptr);
    EXPECT_FLOAT_EQ(Alpha(b), 1.0f);
    EXPECT_FLOAT_EQ(shared->color.a, 1.0f);
}

TEST_F(CameraFade, IgnoresOtherLayersAndSurvivesABlockerThatIsGone) {
    // A still stands in the line of sight, but layer 0 is not in the camera's mask.
    a->gameObject()->layer = 0;
    Frames();
    EXPECT_EQ(follow->fadedCollider(), nullptr);
    EXPECT_FLOAT_EQ(Alpha(a), 1.0f);

    b->transform().SetPosition(Vec3(0, 0, -5));
    Frames();
    ASSERT_EQ(follow->fadedCollider(), b->GetComponent<Collider>());
    // B is destroyed while it is the faded collider, so the camera's next look has to let go of an
    // object that no longer exists.
    Destroy(b->gameObject());
    Frames();
    EXPECT_EQ(follow->fadedCollider(), nullptr);
}

}  // namespace
}  // namespace siphon
