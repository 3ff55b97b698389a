/*
 * Checks when a requested scene change takes effect and what its AsyncOperation reports on the
 * way. Each test hands the harness a list of named scenes, asks for a load and then steps frames,
 * because the switch happens in a step and not inside the request. Scene indexes are positions in
 * that list, counted from 0. A background load that is replaced, or cut short by shutdown, still
 * ends and is marked superseded, so a task waiting on it can go on.
 */
#include "engine/core/Time.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

using namespace engine;
using engine::testing::Harness;

TEST(SceneManager, BackgroundLoadReportsNotDoneAtOnceAndSwitchesOnALaterFrame) {
    Harness h({{"Start", [](Scene&) { Object::Create("InStart"); }}, {"Menu", [](Scene&) { Object::Create("InMenu"); }}});
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Start");
    std::shared_ptr<AsyncOperation> op;
    std::string sceneAfterRequest;
    // The coroutine reaches its captures through the lambda object, so the lambda is a named local
    // that lives until the task has finished. Calling a temporary lambda here would leave the
    // captures dangling after the first co_await.
    auto request = [&]() -> Task {
        co_await NextFrame();
        op = SceneManager::LoadSceneAsync("Menu");
        EXPECT_FALSE(op->isDone) << "a background load reports at once that it is not done";
        sceneAfterRequest = SceneManager::ActiveSceneName();
    };
    StartDetachedTask(request());
    h.Step();  // the request is made inside this frame
    ASSERT_TRUE(op);
    EXPECT_EQ(sceneAfterRequest, "Start");
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Start") << "code after the request goes on in the old scene";
    h.Step();
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Menu");
    EXPECT_EQ(SceneManager::ActiveSceneIndex(), 1);
    EXPECT_NE(Object::FindByName("InMenu"), nullptr);
    EXPECT_EQ(Object::FindByName("InStart"), nullptr);
}

TEST(SceneManager, TimeScaleSurvivesLoadsUnknownScenesAreLoggedAndQuitIsReported) {
    Harness h({{"Start", [](Scene&) {}}, {"Menu", [](Scene&) {}}});
    Time::SetTimeScale(0);
    SceneManager::LoadScene(1);
    h.Step();
    EXPECT_EQ(Time::timeScale(), 0.0f);
    // An unknown name is logged during the call and leaves the active scene alone, which is why
    // the reload below brings back Menu.
    SceneManager::LoadScene("Nowhere");
    EXPECT_TRUE(h.Log().Contains("Scene 'Nowhere' couldn't be loaded: it is not in the scene list"));
    SceneManager::ReloadActiveScene();
    h.Step();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Menu");
    SceneManager::Quit();
    EXPECT_TRUE(SceneManager::IsQuitRequested());
}

TEST(SceneManager, ALoadReplacedByAnotherRequestEndsWhenTheSwitchHappensMarkedSuperseded) {
    Harness h({{"Start", [](Scene&) {}}, {"Menu", [](Scene&) {}}, {"Settings", [](Scene&) {}}});
    // Both requests are made before any step, so the second replaces the first while it is still
    // pending.
    auto first = SceneManager::LoadSceneAsync("Menu");
    auto second = SceneManager::LoadSceneAsync("Settings");
    bool waiterResumed = false;
    auto waiter = [&]() -> Task {
        co_await WaitUntil([&] { return first->isDone; });
        waiterResumed = true;
    };
    StartDetachedTask(waiter());
    h.Step(3);
    EXPECT_TRUE(waiterResumed) << "nothing waits for ever on a replaced load";
    EXPECT_TRUE(first->isDone);
    EXPECT_TRUE(first->superseded);
    EXPECT_EQ(first->sceneIndex, 2) << "the scene the switch led to";
    EXPECT_TRUE(second->isDone);
    EXPECT_FALSE(second->superseded);
    EXPECT_EQ(second->sceneIndex, 2);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Settings");

    // An immediate load replaces a background one too; a load still pending at shutdown ends.
    auto third = SceneManager::LoadSceneAsync("Menu");
    SceneManager::LoadScene("Start");
    h.Step();
    EXPECT_TRUE(third->isDone);
    EXPECT_TRUE(third->superseded);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Start");
    // No step follows this request, so shutdown ends it before any switch, and its scene index is
    // -1 instead of that of a scene reached.
    auto fourth = SceneManager::LoadSceneAsync("Menu");
    h.GetEngine().Shutdown();
    EXPECT_TRUE(fourth->isDone);
    EXPECT_TRUE(fourth->superseded);
    EXPECT_EQ(fourth->sceneIndex, -1);
}
