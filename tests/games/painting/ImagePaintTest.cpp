// The painting game driven by touches on a drawing in the 3D view: the working copy, the end of
// a stroke, the next button, the bucket and its limit, starting over.
#include "engine/core/Transform.h"
#include "engine/input/InputSimulator.h"
#include "engine/physics3d/QuadCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshQuadRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "games/painting/ImagePaint.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;
using halden::ImagePaint;
using halden::TypeTool;

constexpr Color32 kWhite{255, 255, 255, 255};
constexpr Color kRed{1, 0, 0, 1};

class ImagePaintTest : public ::testing::Test {
protected:
    void SetUp() override {
        h.Load([&](Scene&) {
            Object* cameraObject = Object::Create("Main Camera");
            cameraObject->tag = "MainCamera";
            cameraObject->GetTransform()->SetPosition({0, 0, -10});
            cameraObject->AddComponent<Camera>()->orthographicSize = 5;
            // A 64 × 64 drawing 4 units across: white on the right half, transparent on the left.
            drawing = std::make_shared<Texture2D>(64, 64);
            for (int y = 0; y < 64; ++y)
                for (int x = 32; x < 64; ++x) drawing->SetPixel32(x, y, kWhite);
            Object* quad = Object::Create("Drawing");
            surface = quad->AddComponent<MeshQuadRenderer>();
            surface->size = {4, 4};
            surface->sharedMaterial = std::make_shared<Material>(drawing);
            quad->AddComponent<QuadCollider>();
            game = cameraObject->AddComponent<ImagePaint>();
            game->textureDefault = drawing;
            game->renderForBuffer = surface;
            game->colorsBrush = {kRed};
            next = Object::Create("Next")->AddComponent<Button>();
            game->nextButton = next;
        });
        next->onClick.AddListener([this] { ++nextClicks; });
        game->onDrawEnd.AddListener([this] { ++drawEnds; });
        game->onBucketLimit.AddListener([this] { ++refused; });
        h.Step();
        game->currentColor = kRed;
    }

    // The screen point of a pixel of the drawing.
    Vector2 Screen(float px, float py) {
        Vector3 s = Camera::main()->WorldToScreenPoint({(px / 64 - 0.5f) * 4, (py / 64 - 0.5f) * 4, 0});
        return {s.x, s.y};
    }
    void Tap(Vector2 at) {
        input.PointerDown(at);
        h.Step();
        input.PointerUp(at);
        h.Step();
    }
    Texture2D* Painted() { return surface->mainTexture(); }

    engine::testing::Harness h;
    InputSimulator input;
    std::shared_ptr<Texture2D> drawing;
    MeshQuadRenderer* surface = nullptr;
    ImagePaint* game = nullptr;
    Button* next = nullptr;
    int nextClicks = 0, drawEnds = 0, refused = 0;
};

TEST_F(ImagePaintTest, TheFirstTouchPaintsACopyAndAStrokeThatPaintedEndsOnceWithTheNextButton) {
    // Over the transparent half: a copy is made, nothing is painted, the stroke ends silently.
    Tap(Screen(10, 10));
    ASSERT_NE(game->textureCatched, nullptr);
    EXPECT_EQ(Painted(), game->textureCatched.get());
    EXPECT_NE(Painted(), drawing.get());
    EXPECT_EQ(drawEnds, 0);

    // A stroke over the white half, held for a few frames.
    input.PointerDown(Screen(40.5f, 40.5f));
    h.Step();
    input.PointerMove(Screen(48.5f, 40.5f));
    h.Step(3);
    EXPECT_EQ(drawEnds, 0);
    input.PointerUp(Screen(48.5f, 40.5f));
    h.Step();
    EXPECT_EQ(drawEnds, 1);
    EXPECT_EQ(nextClicks, 1);
    EXPECT_EQ(Painted()->GetPixel32(40, 40), Color32::From(kRed));
    EXPECT_EQ(Painted()->GetPixel32(48, 40), Color32::From(kRed));
    EXPECT_EQ(drawing->GetPixel32(40, 40), kWhite);  // the drawing itself stays as it was
    h.Step(5);
    EXPECT_EQ(drawEnds, 1);

    game->RestoreToInitImage();
    EXPECT_EQ(Painted()->GetPixel32(40, 40), kWhite);
    EXPECT_NE(Painted(), drawing.get());
}

TEST_F(ImagePaintTest, TheBucketFillsOnReleaseAtMostSixTimesInTwelveSeconds) {
    game->SetToolByName("Bucket");
    // The first release fills the whole white half.
    Tap(Screen(40, 40));
    EXPECT_EQ(game->RunningFills(), 1);
    EXPECT_EQ(game->countClickBucket, 1);
    h.RunUntil([&] { return game->RunningFills() == 0; }, 20000);
    int red = 0;
    for (Color32 p : Painted()->GetPixels32()) red += p == Color32::From(kRed);
    EXPECT_EQ(red, 32 * 64);

    // Five more releases count (nothing is white any more), the seventh is turned away.
    for (int i = 0; i < 5; ++i) Tap(Screen(40, 40));
    EXPECT_EQ(game->countClickBucket, 6);
    EXPECT_EQ(refused, 0);
    Tap(Screen(40, 40));
    EXPECT_EQ(game->countClickBucket, 6);
    EXPECT_EQ(refused, 1);

    // Twelve seconds after each fill, its click is given back.
    game->RestoreToInitImage();
    h.RunFor(12);
    EXPECT_EQ(game->countClickBucket, 0);
    Tap(Screen(40, 40));
    EXPECT_EQ(game->RunningFills(), 1);
}

TEST_F(ImagePaintTest, ABucketInWhiteOrATransparentColourCountsButFillsNothing) {
    game->SetToolByName("Bucket");
    const Color colours[] = {Color::White(), Color{1, 0, 0, 0.1f}};
    for (Color c : colours) {
        game->currentColor = c;
        Tap(Screen(40, 40));
        EXPECT_EQ(game->RunningFills(), 0);
    }
    EXPECT_EQ(game->countClickBucket, 2);
}

} // namespace
