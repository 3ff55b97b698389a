/*
 * Renders tiny flat-colour scenes to PNG files in a temporary folder and loads them back, so file
 * names, order, size and colour are checked on the real output. One centre pixel is enough to tell
 * which scene a picture shows. Preparations are registered on Tour itself, outside any one call,
 * so a test that adds one also has to clear it.
 */
#include "app/Tour.h"
#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "tests/platform/TestSupport.h"

#include <gtest/gtest.h>

using halden::Tour;
using halden::TourOptions;

namespace {
// A scene with one full-screen panel of `color`.
engine::SceneDefinition PanelScene(std::string name, engine::Color color) {
    // The colour is captured by value because the builder runs after this function has returned.
    return {std::move(name), [color](engine::Scene&) {
                engine::Object* canvas = engine::Object::CreateUI("Canvas");
                canvas->AddComponent<engine::Canvas>();
                engine::Object* panel = engine::Object::CreateUI("Panel", canvas);
                panel->GetRectTransform()->StretchToParent();
                panel->AddComponent<engine::Image>()->color = color;
            }};
}
} // namespace

TEST(Tour, WritesOnePictureForEveryScene) {
    testsupport::TempFolder out;
    std::vector<std::string> prepared;
    Tour::RegisterPreparation("Second/Part", [&] { prepared.push_back("Second/Part"); });
    auto files = Tour::RenderScenes({PanelScene("00 First", engine::Color::Red()), PanelScene("Second/Part", engine::Color::Green())},
                                    {.outputFolder = out.Path(), .width = 90, .height = 160});
    // Cleared before the first ASSERT, which would leave the test early: the preparation refers to
    // the local `prepared`.
    Tour::ClearPreparations();
    ASSERT_TRUE(files.Ok()) << files.ErrorText();
    ASSERT_EQ(files.Value().size(), 2u);
    // A name is the scene's index, a space and its name; the slash becomes an underscore, as it
    // would otherwise name a subfolder.
    EXPECT_EQ(files.Value()[0], out / "0 00 First.png");
    EXPECT_EQ(files.Value()[1], out / "1 Second_Part.png");
    EXPECT_EQ(prepared, std::vector<std::string>{"Second/Part"});
    const engine::Color expected[] = {engine::Color::Red(), engine::Color::Green()};
    for (int i = 0; i < 2; ++i) {
        auto picture = engine::Texture2D::LoadFromFile(files.Value()[i]);
        ASSERT_TRUE(picture.Ok()) << picture.ErrorText();
        EXPECT_EQ(picture.Value()->width(), 90);
        EXPECT_EQ(picture.Value()->height(), 160);
        EXPECT_EQ(picture.Value()->GetPixel32(45, 80), engine::Color32::From(expected[i]));
    }
}

TEST(Tour, RendersOnlyTheSceneAskedFor) {
    testsupport::TempFolder out;
    auto files = Tour::RenderScenes({PanelScene("A", engine::Color::Red()), PanelScene("B", engine::Color::Green())},
                                    {.outputFolder = out.Path(), .width = 40, .height = 40, .onlyScene = "B"});
    ASSERT_TRUE(files.Ok());
    // The index counts the whole list, so B keeps its 1 when rendered alone.
    EXPECT_EQ(files.Value(), std::vector<std::filesystem::path>{out / "1 B.png"});
    auto none = Tour::RenderScenes({PanelScene("A", engine::Color::Red())}, {.outputFolder = out.Path(), .onlyScene = "Z"});
    EXPECT_FALSE(none.Ok());
    EXPECT_EQ(none.ErrorText(), "there is no scene named Z");
}
