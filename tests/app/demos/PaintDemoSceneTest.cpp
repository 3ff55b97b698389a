// The painting demonstration: taps on the drawing paint through the camera's ray, the colour
// buttons choose the colour, and the blank drawing stays blank.

#include "app/demos/PaintDemoBrush.h"
#include "app/demos/PaintDemoScene.h"
#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/input/InputSimulator.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshQuadRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;
using engine::testing::Harness;

Vector2 ScreenCentreOf(const char* path) {
    Vector3 c[4];
    Object::FindByName(path)->GetRectTransform()->GetWorldCorners(c);
    return Vector2((c[0] + c[2]) * 0.5f);
}

void Tap(Harness& h, Vector2 screen) {
    InputSimulator input;
    input.PointerDown(screen);
    h.Step();
    input.PointerUp();
    h.Step();
}

int PaintedPixels(const Texture2D& t) {
    int count = 0;
    for (Color32 p : t.GetPixels32()) count += p.r != 255 || p.g != 255 || p.b != 255;
    return count;
}

TEST(PaintDemoScene, UntouchedTheBrushPaintsItsWavesOnACopyOfTheDrawing) {
    Harness h;
    h.Load(&halden::BuildPaintDemoScene, "Demo Pintura");
    auto* brush = FindObjectOfType<halden::PaintDemoBrush>();
    auto* drawing = Object::FindByName("Drawing")->GetComponent<MeshQuadRenderer>();
    const int frame = PaintedPixels(*brush->blankDrawing);  // the blank drawing's grey frame
    h.RunFor(1.0f);
    ASSERT_TRUE(drawing->HasOwnMaterial());
    EXPECT_GT(PaintedPixels(*drawing->mainTexture()), frame + 10000);
    EXPECT_EQ(PaintedPixels(*brush->blankDrawing), frame);
}

TEST(PaintDemoScene, ATapPaintsTheChosenColourWhereItLandsOnTheDrawing) {
    Harness h;
    h.Load(&halden::BuildPaintDemoScene, "Demo Pintura");
    auto* brush = FindObjectOfType<halden::PaintDemoBrush>();
    auto* drawing = Object::FindByName("Drawing")->GetComponent<MeshQuadRenderer>();

    Tap(h, ScreenCentreOf("Canvas/Colours/Colour2/Dot"));
    EXPECT_EQ(brush->selectedColor(), 2);
    Object* colours = Object::FindByName("Canvas/Colours");
    ASSERT_NE(colours, nullptr);
    EXPECT_TRUE(colours->Find("Colour2/Ring")->ActiveSelf());
    EXPECT_FALSE(colours->Find("Colour0/Ring")->ActiveSelf());

    // One world unit right of and above the drawing's centre: 1 / 4.6 of its side from the middle.
    const Vector3 centre = drawing->GetTransform()->position();
    Vector3 at = Camera::main()->WorldToScreenPoint(centre + Vector3{1, 1, 0});
    const int pixel = int((0.5f + 1 / 4.6f) * 512);
    // The press on the button neither painted nor let the waves start.
    EXPECT_FALSE(drawing->HasOwnMaterial());
    Tap(h, {at.x, at.y});
    ASSERT_TRUE(drawing->HasOwnMaterial());
    Texture2D* painted = drawing->mainTexture();
    EXPECT_EQ(painted->GetPixel32(pixel, pixel), Color32::From(brush->palette[2]));
    EXPECT_EQ(painted->GetPixel32(pixel + 20, pixel), Color32::From(Color::White()));  // a dot, not a line
    EXPECT_EQ(brush->blankDrawing->GetPixel32(pixel, pixel), Color32::From(Color::White()));

    Object::FindByName("Canvas/StartOver")->GetComponent<Button>()->Press();
    EXPECT_EQ(PaintedPixels(*drawing->mainTexture()), PaintedPixels(*brush->blankDrawing));
}

} // namespace
