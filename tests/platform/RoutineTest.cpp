#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Scene.h"

using namespace platform;

namespace {

struct Recorder : Behaviour {
    std::vector<std::string>* log = nullptr;
    explicit Recorder(std::vector<std::string>* l) : log(l) {}
    void Add(std::string s) { log->push_back(std::move(s)); }
};

Routine Steps(Recorder* r, std::string name) {
    r->Add(name + ":start");
    co_await NextFrame();
    r->Add(name + ":frame");
    co_await WaitSeconds(0.5f);
    r->Add(name + ":half");
}

Routine Child(Recorder* r) {
    r->Add("child:start");
    co_await WaitSeconds(0.1f);
    r->Add("child:end");
}

Routine Parent(Recorder* r) {
    r->Add("parent:start");
    co_await Child(r);
    r->Add("parent:after-child");
}

}  // namespace

TEST(Routine, RunsSynchronouslyToFirstWaitThenResumesInStartOrder) {
    std::vector<std::string> log;  // outlives the scene: OnDestroy writes to it
    Scene scene;
    auto& rec = scene.root().AddChild("r").AddComponent<Recorder>(&log);
    (void)rec.StartRoutine(Steps(&rec, "a"));
    (void)rec.StartRoutine(Steps(&rec, "b"));
    EXPECT_EQ(log, (std::vector<std::string>{"a:start", "b:start"}));
    scene.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"a:start", "b:start", "a:frame", "b:frame"}));
    scene.Advance(0.5f - Scene::kFrameSeconds);  // 0.5 s after the wait began: not yet due one frame early
    EXPECT_EQ(log.size(), 4u);
    scene.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"a:start", "b:start", "a:frame", "b:frame", "a:half", "b:half"}));
}

TEST(Routine, NestedRoutineContinuesParentWhenItEnds) {
    std::vector<std::string> log;  // outlives the scene: OnDestroy writes to it
    Scene scene;
    auto& rec = scene.root().AddChild("r").AddComponent<Recorder>(&log);
    auto handle = rec.StartRoutine(Parent(&rec));
    EXPECT_EQ(log, (std::vector<std::string>{"parent:start", "child:start"}));
    EXPECT_TRUE(handle.IsRunning());
    scene.Advance(0.1f);
    EXPECT_EQ(log.back(), "parent:after-child");
    EXPECT_FALSE(handle.IsRunning());
}

TEST(Routine, HidingTheElementStopsItsRoutinesAndStopRoutineStopsOne) {
    std::vector<std::string> log;  // outlives the scene: OnDestroy writes to it
    Scene scene;
    Element& e = scene.root().AddChild("r");
    auto& rec = e.AddComponent<Recorder>(&log);
    auto a = rec.StartRoutine(Steps(&rec, "a"));
    auto b = rec.StartRoutine(Parent(&rec));
    rec.StopRoutine(a);
    scene.Frame();
    EXPECT_EQ(std::count(log.begin(), log.end(), "a:frame"), 0);
    e.SetActive(false);
    EXPECT_FALSE(b.IsRunning());
    scene.Advance(1.0f);
    EXPECT_EQ(std::count(log.begin(), log.end(), "parent:after-child"), 0);
    // A hidden behaviour cannot start routines.
    EXPECT_FALSE(rec.StartRoutine(Steps(&rec, "c")));
}

TEST(Routine, WaitKindsFollowTheirClocks) {
    std::vector<std::string> log;  // outlives the scene: OnDestroy writes to it
    Scene scene;
    auto& rec = scene.root().AddChild("r").AddComponent<Recorder>(&log);
    bool flag = false;
    scene.time().SetTimeScale(0);
    (void)rec.StartRoutine([](Recorder* r) -> Routine {
        co_await WaitSeconds(0.2f);
        r->Add("scaled");
    }(&rec));
    (void)rec.StartRoutine([](Recorder* r) -> Routine {
        co_await WaitSecondsRealtime(0.2f);
        r->Add("real");
    }(&rec));
    (void)rec.StartRoutine([](Recorder* r, bool* f) -> Routine {
        co_await WaitUntil([f] { return *f; });
        r->Add("until");
        co_await EndOfFrame();
        r->Add("eof");
    }(&rec, &flag));
    scene.Advance(0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"real"}));
    flag = true;
    scene.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"real", "until", "eof"}));
    scene.time().SetTimeScale(1);
    scene.Advance(0.2f);
    EXPECT_EQ(log.back(), "scaled");
}

TEST(Routine, DestroyingTheOwnerEndsItsRoutines) {
    std::vector<std::string> log;  // outlives the scene: OnDestroy writes to it
    Scene scene;
    Element& e = scene.root().AddChild("r");
    auto& rec = e.AddComponent<Recorder>(&log);
    auto h = rec.StartRoutine(Steps(&rec, "a"));
    scene.Destroy(e);
    scene.Frame();
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(scene.routines().Count(), 0u);
}

TEST(Routine, WaitUntilKeepsWhatItsPredicateCapturesAliveExactlyOnce) {
    Scene scene;
    auto& rec = scene.root().AddChild("r").AddComponent<Behaviour>();
    auto flag = std::make_shared<bool>(false);
    std::weak_ptr<bool> watch = flag;
    int after = 0;
    (void)rec.StartRoutine([](std::shared_ptr<bool> f, int* out) -> Routine {
        std::function<bool()> ready = [f] { return *f; };
        co_await WaitUntil(ready);
        *out = static_cast<int>(f.use_count());
    }(flag, &after));
    *flag = true;
    scene.Frame();
    EXPECT_EQ(after, 3);  // the test's, the routine's and the predicate's
    flag.reset();
    EXPECT_TRUE(watch.expired());
}
