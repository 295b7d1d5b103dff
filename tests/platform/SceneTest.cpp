#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Scene.h"
#include "platform/SingletonBehaviour.h"

using namespace platform;

namespace {

struct Lifecycle : Behaviour {
    std::vector<std::string>* log;
    std::string tag;
    Lifecycle(std::vector<std::string>* l, std::string t) : log(l), tag(std::move(t)) {}
    void Awake() override { log->push_back(tag + ".Awake"); }
    void OnEnable() override { log->push_back(tag + ".OnEnable"); }
    void OnDisable() override { log->push_back(tag + ".OnDisable"); }
    void Start() override { log->push_back(tag + ".Start"); }
    void Update() override { log->push_back(tag + ".Update"); }
    void OnDestroy() override { log->push_back(tag + ".OnDestroy"); }
};

struct Only : SingletonBehaviour<Only> {};

}  // namespace

TEST(Scene, LifecycleOrderOfAComponent) {
    std::vector<std::string> log;  // outlives the scene: OnDestroy writes to it
    Scene scene;
    Element& e = scene.root().AddChild("e");
    e.AddComponent<Lifecycle>(&log, "a");
    EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    scene.Frame();
    scene.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.Update"}));
    log.clear();
    e.SetActive(false);
    scene.Frame();
    e.SetActive(true);
    scene.Destroy(e);
    scene.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"a.OnDisable", "a.OnEnable", "a.OnDisable", "a.OnDestroy"}));
}

TEST(Scene, HiddenParentHidesSubtreeAndBuildBatchDefersAwake) {
    std::vector<std::string> log;  // outlives the scene: OnDestroy writes to it
    Scene scene;
    scene.BeginBuild();
    Element& parent = scene.root().AddChild("p");
    Element& child = parent.AddChild("c");
    child.AddComponent<Lifecycle>(&log, "c");
    parent.SetActive(false);
    EXPECT_TRUE(log.empty());
    scene.EndBuild();
    EXPECT_EQ(log, (std::vector<std::string>{"c.Awake"}));  // awake even while hidden, not enabled
    EXPECT_FALSE(child.activeInHierarchy());
    parent.SetActive(true);
    EXPECT_EQ(log.back(), "c.OnEnable");
}

TEST(Scene, SingletonKeepsFirstInstanceAndNewSceneStartsEmpty) {
    {
        Scene scene;
        auto& first = scene.root().AddChild("a").AddComponent<Only>();
        scene.root().AddChild("b").AddComponent<Only>();
        EXPECT_EQ(Only::instance, &first);
        scene.Frame();
        EXPECT_EQ(scene.FindAll<Only>().size(), 1u);
    }
    EXPECT_EQ(Only::instance, nullptr);
}

TEST(Scene, AnchorModelInYUpSpace) {
    Scene scene;
    Element& panel = scene.root().AddChild("panel");
    panel.Stretch(40, 40, 100, 200);  // left, right, bottom, top margins
    Element& box = panel.AddChild("box");
    box.SetAnchor({0.5f, 1.0f}).SetPivot({0.5f, 1.0f}).SetSize({200, 100}).SetPosition({0, -10});
    auto corners = box.GetWorldCorners();
    // Panel spans x 40..1040, y 100..1720; the box hangs 10 units below its top centre.
    EXPECT_FLOAT_EQ(corners[0].x, 440);
    EXPECT_FLOAT_EQ(corners[0].y, 1610);
    EXPECT_FLOAT_EQ(corners[2].x, 640);
    EXPECT_FLOAT_EQ(corners[2].y, 1710);
    box.localScale = {2, 2, 1};
    EXPECT_FLOAT_EQ(box.GetWorldCorners()[0].y, 1510);  // scales about the pivot
    Vector3 world = box.position();
    box.SetParent(&scene.root(), true);
    EXPECT_NEAR(box.position().x, world.x, 1e-3);
    EXPECT_NEAR(box.position().y, world.y, 1e-3);
    EXPECT_EQ(box.Path(), "box");
    EXPECT_EQ(scene.root().Find("panel"), &panel);
}
