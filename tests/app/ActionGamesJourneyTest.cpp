// The painting, umbrella and runner games through the app's real scenes with real taps and drags:
// from the menu's activities to a bucket fill on the drawing; the right umbrella dragged into the
// rain; the runner started, lost and played again.

#include "tests/journey/Journey.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshQuadRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "games/painting/ImagePaint.h"
#include "games/runner/Scene.h"
#include "games/umbrella/GameControllerUmbrella.h"

namespace journey {
namespace {

// Plays three games by driver commands and judges them by what the screen shows as well as by the
// game objects' own state. The painting and runner tests sign a student up and come in through the
// menu; the umbrella test starts the app directly in its scene. Input names an object's path, or a
// screen point when the target is a spot inside a picture. Results that take several frames are
// polled while frames run, so no test depends on an exact frame count.
class ActionGamesJourney : public Device {};

TEST_F(ActionGamesJourney, FromTheMenusActivitiesABucketFillColoursAPetalAndTheBackKeyReturns) {
    SignUpEarlier("Lucía");
    StartApp();
    ASSERT_NO_FATAL_FAILURE(EnterTheMenu());
    ASSERT_NO_FATAL_FAILURE(OpenActivity("Painting"));
    ASSERT_TRUE(WaitForScene(halden::scenes::Painting));
    app->Step(30);

    Tap("Canvas/Colours/Colour5/Dot");
    Tap("Canvas/Tools/Bucket/Inside");
    auto* game = engine::FindObjectOfType<halden::ImagePaint>();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->toolType, halden::TypeTool::Bucket);
    // The left petal of the flower: texture pixel (166, 312) of the drawing on its surface.
    auto* surface = Find<engine::MeshQuadRenderer>("Drawing");
    engine::Vector3 corners[4];
    surface->GetWorldCorners(corners);
    // Pixel to world: corner 0 is the origin, corner 3 gives the texture's x direction and corner
    // 1 its y. Pixel (166, 312) of 512 lies about 0.324 along and 0.609 up. The float divisor
    // matters, as 166 / 512 in integers would be 0.
    const engine::Vector3 at = corners[0] + (corners[3] - corners[0]) * (166 / 512.0f) + (corners[1] - corners[0]) * (312 / 512.0f);
    const engine::Vector3 screen = engine::Camera::main()->WorldToScreenPoint(at);
    ASSERT_TRUE(Do("tap-at " + std::to_string(int(screen.x)) + " " + std::to_string(int(screen.y)))["ok"].get<bool>());
    const engine::Color32 blue = engine::Color32::From(game->colorsBrush[5]);
    ASSERT_TRUE(StepUntil([&] { return surface->mainTexture()->GetPixel32(166, 312) == blue; }));
    // The fill must leave the untouched drawing in `textureDefault` as it was.
    EXPECT_NE(game->textureDefault->GetPixel32(166, 312), blue);

    Do("key escape");
    EXPECT_TRUE(WaitForScene(halden::scenes::Menu));
}

TEST_F(ActionGamesJourney, TheRightUmbrellaDraggedIntoTheRainClearsTheCloud) {
    StartApp(halden::scenes::Umbrella);
    ASSERT_TRUE(WaitUntilShown("Canvas/Umbrellas/Slot0/Umbrella"));
    app->Step(30);
    auto* game = halden::GameControllerUmbrella::Instance();
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->count, 11);
    // The slot number equals the index in `colors`, so the match on `ColorMood` gives the path to
    // drag.
    int right = 0;
    for (size_t i = 0; i < game->colors.size(); ++i)
        if (game->colors[i].ColorMood == game->CurrentColorSettings().ColorMood) right = int(i);
    const std::string umbrella = "Canvas/Umbrellas/Slot" + std::to_string(right) + "/Umbrella";
    ASSERT_TRUE(Do("drag " + umbrella + " to Canvas/Rain 0.6")["ok"].get<bool>());
    EXPECT_TRUE(WaitUntilShown("Canvas/Correct"));
    EXPECT_TRUE(StepUntil([&] { return game->count == 10; }));
    EXPECT_EQ(TextOf("Canvas/Cloud/Mood"), game->CurrentColorSettings().NameMood);
}

TEST_F(ActionGamesJourney, TheRunnerWaitsForItsStartRunsOutOfTimeAndPlaysAgainFrozen) {
    SignUpEarlier("Lucía");
    StartApp();
    ASSERT_NO_FATAL_FAILURE(EnterTheMenu());
    ASSERT_NO_FATAL_FAILURE(OpenActivity("Runner"));
    ASSERT_TRUE(WaitForScene(halden::scenes::Runner));
    ASSERT_TRUE(WaitUntilShown("Canvas/Inicio/Card/Start"));
    app->Step(30);
    // The time scale is 0 until Start is tapped, yet frames still run and the card still takes
    // taps.
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_EQ(TextOf("Canvas/Top/Time"), "02:30");
    Tap("Canvas/Inicio/Card/Start");
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(Shown("Canvas/Inicio"));
    EXPECT_TRUE(WaitForText("Canvas/Top/Time", "02:29"));

    // The last second of the countdown.
    engine::FindObjectOfType<halden::runner::Scene>()->tiempoSegundos = 1;
    // Cutting the countdown to 1 spares the test the 150 seconds that "02:30" stands for.
    ASSERT_TRUE(WaitUntilShown("Canvas/Perdiste/Card/Again"));
    EXPECT_EQ(TextOf("Canvas/Top/Time"), "00:00");
    app->Step(5);
    Tap("Canvas/Perdiste/Card/Again");
    ASSERT_TRUE(WaitUntilShown("Canvas/Inicio/Card/Start"));
    EXPECT_EQ(SceneName(), halden::scenes::Runner);
    EXPECT_EQ(TextOf("Canvas/Top/Time"), "02:30");
    EXPECT_EQ(engine::Time::timeScale(), 0);

    // Back to the menu, with the app's time running again.
    Do("key escape");
    EXPECT_TRUE(WaitForScene(halden::scenes::Menu));
    // The time scale is global: left at 0 by the runner, it would freeze the menu too.
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

} // namespace
} // namespace journey
