/*
 * Exercises scene loading by build index and the building of object trees from templates. Scenes
 * are registered as builder functions, which LoadScene runs to fill a new scene; a Template does
 * the same for one root object. In both cases Awake waits until the builder has set its fields,
 * which Marker makes visible. Loads made between frames take effect before the call returns, while
 * one made during a frame waits for its end.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"

namespace siphon {
namespace {

// Records what value held when Awake ran; -1 means Awake has not run.
struct Marker : Behaviour {
    int value = 0;
    int awakeValue = -1;
    void Awake() override { awakeValue = value; }
};

void RegisterTwoScenes() {
    SceneManager::Register(0, "Start", [](Scene&) {
        // The assignment happens after AddComponent returns, so Awake sees 1 only because loading
        // holds it back until the builder is done.
        GameObject::Create("StartObject")->AddComponent<Marker>()->value = 1;
    });
    SceneManager::Register(1, "Planet 1", [](Scene&) {
        GameObject::Create("PlanetObject")->AddComponent<Marker>()->value = 2;
    });
}

TEST(Scenes, SingleLoadReplacesAndBuilderFieldsAreSetBeforeAwake) {
    Application app;
    RegisterTwoScenes();
    ASSERT_TRUE(SceneManager::LoadScene(0));
    auto* m = GameObject::Find("StartObject")->GetComponent<Marker>();
    EXPECT_EQ(m->awakeValue, 1);
    // The default mode is a single load: it removes the objects of the scene loaded before.
    SceneManager::LoadScene(1);
    EXPECT_EQ(GameObject::Find("StartObject"), nullptr);
    ASSERT_NE(GameObject::Find("PlanetObject"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Planet 1");
}

TEST(Scenes, AdditiveLoadAndUnload) {
    Application app;
    RegisterTwoScenes();
    SceneManager::LoadScene(0);
    // An additive load leaves scene 0 in place and also leaves it the active scene; unloading then
    // removes only what belongs to scene 1.
    SceneManager::LoadScene(1, LoadSceneMode::Additive);
    EXPECT_NE(GameObject::Find("StartObject"), nullptr);
    EXPECT_NE(GameObject::Find("PlanetObject"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), 0);
    SceneManager::UnloadScene(1);
    EXPECT_EQ(GameObject::Find("PlanetObject"), nullptr);
    EXPECT_NE(GameObject::Find("StartObject"), nullptr);
}

TEST(Scenes, LoadDuringAFrameHappensAtItsEnd) {
    struct Loader : Behaviour {
        bool sawOld = false;
        void Update() override {
            // The caller belongs to the scene being replaced, so swapping at once would destroy
            // the component whose Update is still running.
            SceneManager::LoadScene(1);
            sawOld = GameObject::Find("StartObject") != nullptr;
        }
    };
    Application app;
    RegisterTwoScenes();
    SceneManager::LoadScene(0);
    auto* l = GameObject::Find("StartObject")->AddComponent<Loader>();
    // The old scene takes the Loader with it, so the outcome is read through a Ref and not through
    // the raw pointer.
    Ref<Loader> ref(l);
    app.StepFrames(1);
    EXPECT_FALSE(ref);
    EXPECT_NE(GameObject::Find("PlanetObject"), nullptr);
}

TEST(Scenes, DontDestroyOnLoadSurvivesSingleLoads) {
    Application app;
    RegisterTwoScenes();
    SceneManager::LoadScene(0);
    auto* core = GameObject::Create("Core");
    DontDestroyOnLoad(core);
    SceneManager::LoadScene(1);
    SceneManager::LoadScene(0);
    // Comparing pointers proves that the same object lived through both loads, not that a new one
    // with the same name was made.
    EXPECT_EQ(GameObject::Find("Core"), core);
    // New objects still go to the loaded scene, not the persistent one.
    EXPECT_EQ(GameObject::Create("X")->scene()->buildIndex(), 0);
}

// Index 14 has no registered builder. The load reports this by returning false and logging, and
// the capture must exist before the call to catch that line.
TEST(Scenes, UnbuiltSceneIsRefusedWithALogLine) {
    Application app;
    RegisterTwoScenes();
    LogCapture capture;
    EXPECT_FALSE(SceneManager::LoadScene(14));
    EXPECT_TRUE(capture.Contains("not built yet"));
}

TEST(Scenes, SceneLoadedNotification) {
    Application app;
    RegisterTwoScenes();
    std::vector<std::string> seen;
    // The callback fires for single and additive loads alike, in load order.
    SceneManager::AddSceneLoaded([&](Scene& s, LoadSceneMode) { seen.push_back(s.name()); });
    SceneManager::LoadScene(0);
    SceneManager::LoadScene(1, LoadSceneMode::Additive);
    EXPECT_EQ(seen, (std::vector<std::string>{"Start", "Planet 1"}));
}

TEST(Templates, InstantiateBuildsFreshTreesAtAPose) {
    Application app;
    // The builder runs again for each Instantiate, so a and b share no objects; the Mesh child is
    // made anew each time.
    Template gem("Gem", [](GameObject& root) {
        root.tag = "Ore";
        root.AddComponent<Marker>()->value = 5;
        GameObject::Create("Mesh", &root.transform());
    });
    auto* parent = GameObject::Create("Parent");
    parent->transform().SetPosition({10, 0, 0});
    GameObject* a = Instantiate(gem, &parent->transform(), {1, 2, 3}, Identity());
    GameObject* b = Instantiate(gem, &parent->transform(), {4, 5, 6}, Identity());
    EXPECT_NE(a, b);
    EXPECT_EQ(a->GetComponent<Marker>()->awakeValue, 5);
    EXPECT_EQ(a->transform().childCount(), 1);
    EXPECT_FLOAT_EQ(b->transform().position().y, 5.0f);
    // The pose given to Instantiate is in world space, even with a parent: world x 4 under a
    // parent at x 10 gives local x 4 - 10 = -6.
    EXPECT_FLOAT_EQ(b->transform().localPosition().x, -6.0f);
    EXPECT_EQ(parent->transform().GetChild(1)->gameObject(), b);
}

}  // namespace
}  // namespace siphon
