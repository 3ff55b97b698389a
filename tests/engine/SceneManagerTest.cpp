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
    SceneManager::LoadScene("Nowhere");
    EXPECT_TRUE(h.Log().Contains("Scene 'Nowhere' couldn't be loaded: it is not in the scene list"));
    SceneManager::ReloadActiveScene();
    h.Step();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Menu");
    SceneManager::Quit();
    EXPECT_TRUE(SceneManager::IsQuitRequested());
}
