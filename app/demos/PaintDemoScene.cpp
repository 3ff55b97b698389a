/*
 * Builds the painting demo: an orthographic camera, a textured quad with a collider as the
 * drawing, and a canvas with the colour row and the start-over button. The brush sits on the
 * camera object and is where the parts meet: it is handed the drawing, its blank texture, the
 * palette and the selection rings, and the buttons report to it through listeners.
 */
#include "app/demos/PaintDemoScene.h"

#include "app/Theme.h"
#include "app/demos/PaintDemoBrush.h"
#include "app/ui/UiKit.h"
#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/physics3d/QuadCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshQuadRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/content/Content.h"

#include <string>

namespace halden {

using namespace engine;
using platform::Content;

namespace {

// At 512 pixels over 4.6 world units a unit is about 111 pixels, so the brush's radius of 11
// pixels is about 0.1 unit. Changing one of the two sizes changes how large a dot looks.
constexpr int kDrawingPixels = 512;
constexpr float kDrawingSize = 4.6f;  // world units: most of the screen's width
constexpr float kDrawingY = 0.4f;

// The blank drawing: white, with a thin grey frame so that its edge shows.
std::shared_ptr<Texture2D> BlankDrawing() {
    auto texture = std::make_shared<Texture2D>(kDrawingPixels, kDrawingPixels);
    texture->Fill(Color32::From(Color::White()));
    const Color frame = Color::FromRgb(0xD5DAE6);
    // Each i marks a pixel on the four sides, three deep: for edge 2 the far row is 512 - 1 - 2 =
    // 509. The corners are written more than once, in the same colour.
    for (int i = 0; i < kDrawingPixels; ++i)
        for (int edge = 0; edge < 3; ++edge) {
            texture->SetPixel(i, edge, frame);
            texture->SetPixel(i, kDrawingPixels - 1 - edge, frame);
            texture->SetPixel(edge, i, frame);
            texture->SetPixel(kDrawingPixels - 1 - edge, i, frame);
        }
    texture->Apply();
    return texture;
}

// A round colour button with its selection ring (shown by the brush while the colour is chosen).
Button* ColourButton(Object* row, int index, Color color, float x, Object** ring) {
    Object* swatch = Object::CreateUI("Colour" + std::to_string(index), row);
    ui::PlaceCenter(swatch, {150, 150}, {x, 0});
    // The ring is a full disc. The dot, created after it and inset by 16 units, covers its middle:
    // 150 units of disc around a dot of 118 leave a band 16 wide.
    Object* ringObject = Object::CreateUI("Ring", swatch);
    ui::Stretch(ringObject);
    auto* ringImage = ringObject->AddComponent<Image>();
    ringImage->sprite = ui::CircleSprite();
    ringImage->color = theme::text;
    ringImage->raycastTarget = false;
    ringObject->SetActive(false);
    *ring = ringObject;

    Object* dot = Object::CreateUI("Dot", swatch);
    ui::Stretch(dot, 16, 16, 16, 16);
    auto* dotImage = dot->AddComponent<Image>();
    dotImage->sprite = ui::CircleSprite();
    dotImage->color = color;
    auto* button = dot->AddComponent<Button>();
    button->targetGraphic = dotImage;
    return button;
}

} // namespace

void BuildPaintDemoScene(Scene&) {
    const std::vector<Color> palette = {theme::primary, theme::accent, theme::success, theme::error,
                                        Color::FromRgb(0x8E5BD0), theme::text};

    Object* cameraObject = Object::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->GetTransform()->SetPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->orthographicSize = 5;
    camera->backgroundColor = theme::background;

    // ---- the drawing: a textured quad and its collider, over a soft shadow ----
    Object* shadow = Object::Create("Shadow");
    // Both quads lie at z 0, so sortingOrder puts the shadow behind. It is 0.08 larger and shifted
    // right and down: it shows 0.07 at the right and 0.09 at the bottom, and nothing above the top
    // edge.
    shadow->GetTransform()->SetPosition({0.03f, kDrawingY - 0.05f, 0});
    auto* shadowLook = shadow->AddComponent<MeshQuadRenderer>();
    shadowLook->size = {kDrawingSize + 0.08f, kDrawingSize + 0.08f};
    shadowLook->color = theme::text.WithAlpha(0.10f);
    shadowLook->sortingOrder = -1;

    std::shared_ptr<Texture2D> blank = BlankDrawing();
    Object* drawing = Object::Create("Drawing");
    drawing->GetTransform()->SetPosition({0, kDrawingY, 0});
    auto* drawingLook = drawing->AddComponent<MeshQuadRenderer>();
    drawingLook->size = {kDrawingSize, kDrawingSize};
    // The renderer and the brush's blankDrawing share this one texture, so painting must go to a
    // copy, or the blank itself would change.
    drawingLook->sharedMaterial = std::make_shared<Material>(blank, "Drawing");
    drawing->AddComponent<QuadCollider>();

    auto* brush = cameraObject->AddComponent<PaintDemoBrush>();
    brush->palette = palette;
    brush->drawing = drawingLook;
    brush->blankDrawing = blank;
    brush->brushRadius = 11;

    // ---- the interface ----
    Object* canvas = ui::Canvas();
    Text* title = ui::Label(canvas, "Title", Content::Text("demos.paint.title"), {.size = theme::fontTitle, .color = theme::text, .bold = true});
    ui::PlaceTop(title->GetObject(), 110, {1000, 110});
    Text* subtitle = ui::Label(canvas, "Subtitle", Content::Text("demos.paint.subtitle"),
                               {.size = theme::fontSmall, .color = theme::textMuted});
    ui::PlaceTop(subtitle->GetObject(), 235, {960, 120});

    Object* row = Object::CreateUI("Colours", canvas);
    ui::PlaceTop(row, 1400, {1080 - 2 * theme::margin, 150});
    const float step = 160;
    for (int i = 0; i < int(palette.size()); ++i) {
        Object* ring = nullptr;
        // Centres the row for whatever length the palette has: with 6 colours the offsets run from
        // (0 - 2.5) × 160 = -400 to (5 - 2.5) × 160 = 400. Dividing by 2.0f keeps the half.
        Button* button = ColourButton(row, i, palette[i], (i - (int(palette.size()) - 1) / 2.0f) * step, &ring);
        // Pushed in palette order, so rings[i] belongs to palette[i]. The listener below copies i,
        // since the loop variable is gone when the button is tapped.
        brush->rings.push_back(ring);
        button->onClick.AddListener(brush, [i](PaintDemoBrush& b) { b.SelectColor(i); });
    }

    Button* again = ui::Button(canvas, "StartOver", Content::Text("demos.paint.startOver"), ui::ButtonStyle::Secondary);
    ui::PlaceTop(again->GetObject(), 1590, {620, theme::buttonHeight});
    again->onClick.AddListener(brush, &PaintDemoBrush::StartOver);

    Text* hint = ui::Label(canvas, "Hint", Content::Text("demos.paint.hint"), {.size = theme::fontSmall, .color = theme::textMuted});
    ui::PlaceTop(hint->GetObject(), 1780, {1000, 70});
}

} // namespace halden
