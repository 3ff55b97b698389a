/*
 * Builds a painting game from two layers: a drawing in world space in front of an orthographic
 * camera, and a canvas with colours, tools, brush size and actions. The painting component sits on
 * the camera object and holds the state that the controls change, such as the tool and the brush
 * size. Buttons reach it through listeners connected at the end, once both layers exist. A gallery
 * on the same object shares the list of loaded drawings and points to the painting component.
 */
#include "app/scenes/PaintingScene.h"

#include "app/Theme.h"
#include "app/ui/UiKit.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/physics3d/QuadCollider.h"
#include "engine/render/Assets.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshQuadRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "games/painting/DrawingGallery.h"
#include "games/painting/ImagePaint.h"
#include "platform/content/Content.h"
#include "shell/ContentColorPageIndicator.h"
#include "shell/OutlinePageIndicator.h"

#include <string>
#include <vector>

namespace halden {

using namespace engine;
using platform::Content;

namespace {

// The drawing's place: a square of kDrawingSize world units, its centre kDrawingY above the
// middle of the view (10 world units tall).
constexpr int kDrawingPixels = 512;
constexpr float kDrawingSize = 4.4f;
// The drawing spans 1.67 ± 2.2, from -0.53 to 3.87 in a view that runs from -5 to 5. On a canvas
// 1920 units tall, one world unit is 192, so the paper's lower edge at -0.63 falls at about 1081
// from the top, just above the colour row at 1090. Moving either one means checking the other.
constexpr float kDrawingY = 1.67f;

// File names without their extension. The first is the drawing shown when the scene opens.
constexpr const char* kDrawings[] = {"flor", "casa", "gato", "mariposa"};

// A drawing of assets/pictures/painting/, rasterised for painting; an empty white square when the
// file cannot be read (logged), so the game still works.
std::shared_ptr<Texture2D> Drawing(const char* name) {
    auto loaded = Texture2D::LoadFromFile(Assets::AssetFolder() / "pictures" / "painting" / (std::string(name) + ".svg"),
                                          {.width = kDrawingPixels, .height = kDrawingPixels});
    if (loaded.Ok()) return loaded.Value();
    LogError(std::string("The drawing ") + name + " could not be read: " + loaded.ErrorText());
    // The blank has the same pixel size as a loaded drawing, and returning it keeps the list free
    // of gaps, so the first entry can be used without a check.
    auto blank = std::make_shared<Texture2D>(kDrawingPixels, kDrawingPixels);
    blank->Fill(Color32{255, 255, 255, 255});
    return blank;
}

// A round colour button: its outline shows while the colour is chosen.
OutlinePageIndicator* Swatch(Object* row, int index, Color color) {
    Object* o = Object::CreateUI("Colour" + std::to_string(index), row);
    o->GetRectTransform()->sizeDelta = {112, 112};
    auto* outline = o->AddComponent<Image>();
    outline->sprite = ui::CircleSprite();
    Image* dot = ui::Picture(o, "Dot", ui::CircleSprite());
    // An inset of 12 on each side leaves a dot of 88 in the 112 circle; the ring that remains
    // visible is the outline the indicator colours.
    ui::Stretch(dot->GetObject(), 12, 12, 12, 12);
    dot->color = color;
    // The dot covers most of the button, so it has to accept touches too.
    dot->raycastTarget = true;
    auto* indicator = o->AddComponent<OutlinePageIndicator>();
    indicator->colorSelected = theme::text;
    indicator->colorDefault = Color::Lerp(theme::background, theme::textMuted, 0.25f);
    return indicator;
}

// A tool button: its picture over its name; its frame takes the theme's colour while the tool is
// chosen.
ContentColorPageIndicator* Tool(Object* row, const std::string& name, std::shared_ptr<Sprite> icon, const std::string& label) {
    Object* o = Object::CreateUI(name, row);
    o->GetRectTransform()->sizeDelta = {220, 160};
    auto* outline = o->AddComponent<Image>();
    outline->sprite = ui::RoundedSprite();
    outline->type = Image::Type::Sliced;
    Image* inside = ui::Card(o, "Inside", theme::surface);
    // The inner card leaves 6 units of the outer image showing on every side. That rim is the
    // frame whose colour marks the chosen tool.
    ui::Stretch(inside->GetObject(), 6, 6, 6, 6);
    inside->raycastTarget = true;
    Image* picture = ui::Picture(inside->GetObject(), "Icon", std::move(icon), {76, 76});
    ui::Place(picture->GetObject(), {0.5f, 1}, {0.5f, 1}, {0, -14}, {76, 76});
    Text* text = ui::Label(inside->GetObject(), "Label", label, {.size = theme::fontSmall - 6, .color = theme::text, .bold = true});
    ui::Place(text->GetObject(), {0.5f, 0}, {0.5f, 0}, {0, 10}, {200, 50});
    auto* indicator = o->AddComponent<ContentColorPageIndicator>();
    // The indicator recolours the outer image, not the inner card, so the icon and label keep
    // their background.
    indicator->imageComp = outline;
    indicator->colorEnable = theme::primary;
    indicator->colorDisable = Color::Lerp(theme::background, theme::textMuted, 0.2f);
    return indicator;
}

} // namespace

void BuildPaintingScene(Scene&) {
    // One list supplies both the brush colours and the swatches, so a swatch's index and its
    // colour's index stay equal. Reorder or extend the colours here and both follow.
    const std::vector<Color> palette = {Color::FromRgb(0xE5484D), Color::FromRgb(0xF2A65A), Color::FromRgb(0xF5D547),
                                        Color::FromRgb(0x58B368), Color::FromRgb(0x3FB8C4), Color::FromRgb(0x3E6FD8),
                                        Color::FromRgb(0x8E5BD0), Color::FromRgb(0xF28BB3)};
    // All four drawings are rasterised while the scene is built, and the gallery receives them
    // ready for use.
    std::vector<std::shared_ptr<Texture2D>> drawings;
    for (const char* name : kDrawings) drawings.push_back(Drawing(name));

    // ---- the painting view: the camera with the game, the drawing on its paper ----
    Object* cameraObject = Object::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->GetTransform()->SetPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<Camera>();
    // The orthographic size is half the height of the view, so 5 gives the 10 world units that the
    // drawing's position is based on.
    camera->orthographicSize = 5;
    camera->backgroundColor = theme::background;

    Object* paper = Object::Create("Paper");
    paper->GetTransform()->SetPosition({0, kDrawingY, 0});
    auto* paperLook = paper->AddComponent<MeshQuadRenderer>();
    // 0.2 larger than the drawing in total, which leaves a border of 0.1 on each side.
    paperLook->size = {kDrawingSize + 0.2f, kDrawingSize + 0.2f};
    paperLook->color = Color::FromRgb(0xE6ECF7);
    // Paper and drawing share the same position and depth, so the sorting order is what keeps the
    // paper behind.
    paperLook->sortingOrder = -1;

    Object* drawing = Object::Create("Drawing");
    drawing->GetTransform()->SetPosition({0, kDrawingY, 0});
    auto* drawingLook = drawing->AddComponent<MeshQuadRenderer>();
    drawingLook->size = {kDrawingSize, kDrawingSize};
    drawingLook->sharedMaterial = std::make_shared<Material>(drawings.front(), "Drawing");
    // The collider is on the drawing alone; the paper's border has none.
    drawing->AddComponent<QuadCollider>();

    auto* game = cameraObject->AddComponent<ImagePaint>();
    game->colorsBrush = palette;
    // Must be the same texture as the one in the drawing's material above, so that the game starts
    // from what is on screen.
    game->textureDefault = drawings.front();
    game->renderForBuffer = drawingLook;
    auto* gallery = cameraObject->AddComponent<DrawingGallery>();
    gallery->drawings = drawings;
    gallery->paint = game;

    // ---- the interface ----
    Object* canvas = ui::Canvas();
    Text* title = ui::Label(canvas, "Title", Content::Text("painting.title"), {.size = theme::fontHeading, .color = theme::text, .bold = true});
    ui::PlaceTop(title->GetObject(), theme::margin, {700, theme::iconButtonSize.y});

    Object* colours = ui::Row(canvas, "Colours", {1080 - 2 * theme::margin, 120}, 6);
    ui::PlaceTop(colours, 1090, {1080 - 2 * theme::margin, 120});
    // Swatches are added in palette order, because the game knows them only by their place in this
    // list.
    for (int i = 0; i < int(palette.size()); ++i) game->indicatorsColors.emplace_back(Swatch(colours, i, palette[size_t(i)]));

    Object* tools = ui::Row(canvas, "Tools", {1080 - 2 * theme::margin, 160}, 16);
    ui::PlaceTop(tools, 1236, {1080 - 2 * theme::margin, 160});
    struct ToolDef {
        const char* name;
        std::shared_ptr<Sprite> icon;
        const char* labelKey;
    };
    // The first field is more than an object name: it is the string later passed to SetToolByName,
    // so renaming an entry changes what the game is asked for. The first entry is also the one
    // marked as chosen at the start.
    const ToolDef toolDefs[] = {{"Paint", Assets::Emoji("🖌️"), "painting.tools.paint"},
                                {"Scratch", Assets::Emoji("🧹"), "painting.tools.scratch"},
                                {"Erase", Assets::Emoji("🧽"), "painting.tools.erase"},
                                {"Bucket", Assets::GetSprite("pictures/games/balde"), "painting.tools.bucket"}};
    std::vector<Ref<ContentColorPageIndicator>> toolButtons;
    for (const ToolDef& def : toolDefs) toolButtons.emplace_back(Tool(tools, def.name, def.icon, Content::Text(def.labelKey)));

    Object* sizes = ui::Row(canvas, "BrushSize", {700, 120}, theme::spacing);
    ui::PlaceTop(sizes, 1420, {700, 120});
    Button* smaller = ui::Button(sizes, "Smaller", "−", ui::ButtonStyle::Secondary, {150, 120});
    // The starting text is read from the game's own brush size, with the same content key as later
    // updates.
    Text* size = ui::Label(sizes, "Size", Content::Format("painting.brush", {{"size", std::to_string(game->sizeBrush)}}),
                           {.size = theme::fontBody, .color = theme::text, .bold = true, .box = {340, 120}});
    Button* bigger = ui::Button(sizes, "Bigger", "+", ui::ButtonStyle::Secondary, {150, 120});

    Object* actions = ui::Row(canvas, "Actions", {theme::contentWidth, theme::buttonHeight});
    ui::PlaceTop(actions, 1566, {theme::contentWidth, theme::buttonHeight});
    // Half of the content width after taking off one spacing, so two buttons and the gap between
    // them fill the row.
    const Vector2 half{(theme::contentWidth - theme::spacing) / 2, theme::buttonHeight};
    Button* restart = ui::Button(actions, "Restart", Content::Text("painting.restart"), ui::ButtonStyle::Secondary, half);
    Button* other = ui::Button(actions, "OtherDrawing", Content::Text("painting.otherDrawing"), ui::ButtonStyle::Primary, half);

    // The hint until the first stroke: the game's next button closes it.
    Image* hint = ui::Card(canvas, "Hint", Color::Lerp(theme::surface, theme::primary, 0.1f), {theme::contentWidth, 180});
    ui::PlaceTop(hint->GetObject(), 1730, {theme::contentWidth, 170});
    Text* hintText = ui::Label(hint->GetObject(), "Text", Content::Text("painting.hint.text"),
                               {.size = theme::fontSmall - 4, .color = theme::text, .alignment = TextAnchor::MiddleLeft});
    ui::Place(hintText->GetObject(), {0, 0.5f}, {0, 0.5f}, {32, 0}, {570, 150});
    Button* understood = ui::Button(hint->GetObject(), "Ok", Content::Text("painting.hint.ok"), ui::ButtonStyle::Primary, {310, 110});
    ui::Place(understood->GetObject(), {1, 0.5f}, {1, 0.5f}, {-24, 0}, {310, 110});
    game->nextButton = understood;

    // What the bucket says while it rests.
    Image* wait = ui::Card(canvas, "BucketWait", theme::text, {theme::contentWidth, 130});
    ui::PlaceTop(wait->GetObject(), 940, {theme::contentWidth, 130});
    ui::Stretch(ui::Label(wait->GetObject(), "Text", Content::Text("painting.bucketWait"),
                          {.size = theme::fontSmall - 4, .color = theme::surface, .bold = true})->GetObject(), 24, 0, 24, 0);
    // The notice lies over the lower part of the drawing, so it lets touches through to it.
    wait->raycastTarget = false;
    wait->GetObject()->SetActive(false);

    ui::BackButton(canvas);
    ui::Loader(canvas);
    ui::Sounds(canvas, false);

    // ---- wiring ----
    for (size_t i = 0; i < toolButtons.size(); ++i) {
        ContentColorPageIndicator* button = toolButtons[i].Get();
        // The listener outlives this function, so it captures its own copies of the button list
        // and the tool name; the local array is gone by the time of a click.
        button->onClicked.AddListener(game, [toolButtons, name = std::string(toolDefs[i].name)](ImagePaint& g, BasePageIndicator* chosen) {
            // Sets every button on each click, the clicked one on and the others off, so exactly
            // one tool looks chosen. The references are tested first because a button may have
            // been destroyed.
            for (const auto& each : toolButtons)
                if (each) each->SetState(each.Get() == chosen);
            g.SetToolByName(name);
        });
    }
    // Marks the first button as chosen without passing a tool to the game, so the first entry has
    // to agree with the tool the game starts with.
    for (const auto& each : toolButtons) each->SetStateJustVisual(each.Get() == toolButtons.front().Get());
    // Reads the size back from the game instead of calculating it, so the label shows whatever
    // value the resize actually left. The label is held by a checked reference in case it no
    // longer exists.
    auto showSize = [size = Ref<Text>(size)](ImagePaint& g) {
        if (size) size->text = Content::Format("painting.brush", {{"size", std::to_string(g.sizeBrush)}});
    };
    smaller->onClick.AddListener(game, [showSize](ImagePaint& g) {
        g.ResizeBrush(-2);
        showSize(g);
    });
    bigger->onClick.AddListener(game, [showSize](ImagePaint& g) {
        g.ResizeBrush(2);
        showSize(g);
    });
    restart->onClick.AddListener(game, &ImagePaint::RestoreToInitImage);
    other->onClick.AddListener(gallery, &DrawingGallery::Next);
    // Hides the hint without destroying it, so the pointer the game holds to this button stays
    // usable.
    understood->onClick.AddListener(hint->GetObject(), [](Object& o) { o.SetActive(false); });
    game->onBucketLimit.AddListener(wait->GetObject(), [](Object& o) {
        o.SetActive(true);
        // Stops the countdown of an earlier notice before a new one starts. If the limit is hit
        // again after 2 seconds, the notice closes at 4.5 seconds, not at 2.5. It has to come
        // before the new call takes the same id, or it would cancel that one.
        Tweens::KillById("bucketWait");
        Tweens::DelayedCall(2.5f, [ref = Ref<Object>(&o)] {
            // The delay may end after the scene has gone, so the reference is tested before use.
            if (ref) ref->SetActive(false);
        }).SetId("bucketWait");
    });
}

} // namespace halden
