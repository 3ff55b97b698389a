/*
 * Builds the scene in code, from the top of the canvas down, with fixed distances for a layout of
 * 1080 by 1920 units. Small helpers place a rectangle and give it a box or a label; a control is
 * then added and handed references to the parts it drives. The controls don't know the texts that
 * report on them: a DemoReadout beside the button, the slider and the field listens to their
 * events and rewrites its own label. A part has to exist before the control that refers to it is
 * set up.
 */
#include "app/demos/DemoScene.h"

#include "app/Theme.h"
#include "app/demos/DemoReadout.h"
#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Assets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "platform/content/Content.h"

#include <string>

namespace halden {

using namespace engine;
using platform::Content;

namespace {

// What is left of a layout 1080 units wide after a margin on both sides.
constexpr float kWidth = 1080 - 2 * theme::margin;

// Anchored at the middle of the parent's top edge, `top` units below it.
RectTransform* FromTop(Object* o, float top, Vector2 size, float x = 0) {
    RectTransform* r = o->GetRectTransform();
    r->anchorMin = r->anchorMax = {0.5f, 1};
    r->pivot = {0.5f, 1};
    // Positions count upwards, so a distance down from the top edge is negative: top = 70 gives y
    // = -70.
    r->anchoredPosition = {x, -top};
    r->sizeDelta = size;
    return r;
}

// Stretches over the parent with an inset on each side. Right and top are negated because the
// upper offset is measured from the parent's upper right corner: insets of 8 in a box of 90 by 90
// leave 74 by 74.
RectTransform* Fill(Object* o, float left = 0, float bottom = 0, float right = 0, float top = 0) {
    RectTransform* r = o->GetRectTransform();
    r->StretchToParent();
    r->SetOffsetMin({left, bottom});
    r->SetOffsetMax({-right, -top});
    return r;
}

// Whether a box takes the taps that land on it, or lets them through to what lies below.
enum class Taps { PassThrough, Take };

Image* Box(Object* o, Color color, Taps taps = Taps::PassThrough) {
    auto* image = o->AddComponent<Image>();
    image->color = color;
    image->raycastTarget = taps == Taps::Take;
    return image;
}

Text* Label(Object* o, std::string text, int size, Color color, TextAnchor alignment = TextAnchor::MiddleCenter) {
    auto* t = o->AddComponent<Text>();
    t->text = std::move(text);
    t->fontSize = size;
    t->color = color;
    t->alignment = alignment;
    // Labels lie over buttons and rows; one that took the pointer would keep the tap from the box
    // beneath.
    t->raycastTarget = false;
    return t;
}

} // namespace

void BuildDemoScene(Scene&) {
    Object::Create("Main Camera")->tag = "MainCamera";

    Object* canvas = Object::CreateUI("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();

    Object* background = Object::CreateUI("Fondo", canvas);
    background->GetRectTransform()->StretchToParent();
    Box(background, theme::background);

    Object* title = Object::CreateUI("Titulo", canvas);
    FromTop(title, 70, {kWidth, 110});
    Label(title, Content::Text("demos.controls.title"), theme::fontTitle, theme::text);

    Object* picture = Object::CreateUI("Imagen", canvas);
    FromTop(picture, 190, {200, 200});
    auto* image = picture->AddComponent<Image>();
    image->sprite = Assets::Emoji("🌱");
    image->preserveAspect = true;
    image->raycastTarget = false;

    // ---- a button that counts its taps ----
    Object* button = Object::CreateUI("Boton", canvas);
    FromTop(button, 420, {620, theme::buttonHeight});
    // This box is what a tap lands on, because the label that covers it lets the pointer through.
    Image* buttonImage = Box(button, theme::primary, Taps::Take);
    auto* tap = button->AddComponent<Button>();
    tap->targetGraphic = Ref<Graphic>(buttonImage);
    Object* buttonLabel = Object::CreateUI("Texto", button);
    Fill(buttonLabel);
    Label(buttonLabel, Content::Text("demos.controls.tapMe"), theme::fontBody, theme::surface);

    Object* counter = Object::CreateUI("Contador", canvas);
    FromTop(counter, 580, {kWidth, 70});
    auto* taps = counter->AddComponent<DemoReadout>();
    // The label starts empty on purpose: DemoReadout::Start then fills it with the count 0 in the
    // format set below.
    taps->label = Ref<Text>(Label(counter, "", theme::fontBody, theme::text));
    taps->format = Content::Text("demos.controls.taps");
    tap->onClick.AddListener(taps, &DemoReadout::AddOne);

    // ---- a switch ----
    Object* toggleRow = Object::CreateUI("Interruptor", canvas);
    FromTop(toggleRow, 690, {kWidth, 100});
    // An invisible box over the whole row takes the taps, so the words and the gap work as well as
    // the square.
    Image* rowHit = Box(toggleRow, Color::Clear(), Taps::Take);
    Object* box = Object::CreateUI("Casilla", toggleRow);
    RectTransform* boxRect = box->GetRectTransform();
    // Anchored at the middle of the row's left edge; 90 units high in a row of 100 leaves 5 above
    // and below.
    boxRect->anchorMin = boxRect->anchorMax = {0, 0.5f};
    boxRect->pivot = {0, 0.5f};
    boxRect->sizeDelta = {90, 90};
    Image* boxImage = Box(box, theme::primaryDark);
    Object* boxInside = Object::CreateUI("Interior", box);
    // The inset of 8 lets the darker box show round the inside as a border.
    Fill(boxInside, 8, 8, 8, 8);
    Box(boxInside, theme::surface);
    Object* check = Object::CreateUI("Marca", box);
    // An inset of 20 makes the mark 50 by 50, clear of the border by 12.
    Fill(check, 20, 20, 20, 20);
    Image* checkImage = Box(check, theme::success);
    Object* toggleLabel = Object::CreateUI("Texto", toggleRow);
    // The square takes 90 units on the left, so the words start 30 after it.
    Fill(toggleLabel, 120);
    Label(toggleLabel, Content::Text("demos.controls.reminders"), theme::fontBody, theme::text, TextAnchor::MiddleLeft);
    auto* toggle = toggleRow->AddComponent<Toggle>();
    toggle->targetGraphic = Ref<Graphic>(boxImage);
    // The box is the target graphic, while the mark is the graphic tied to the on state.
    toggle->graphic = Ref<Graphic>(checkImage);
    toggle->SetIsOnWithoutNotify(true);
    (void)rowHit;

    // ---- a slider with its value ----
    Object* sliderObject = Object::CreateUI("Deslizador", canvas);
    FromTop(sliderObject, 850, {kWidth - 60, 60});
    // The strip that takes the pointer is 60 high, though the visible bar is only 20, so it is
    // easier to hit.
    Box(sliderObject, Color::Clear(), Taps::Take);
    Object* track = Object::CreateUI("Fondo", sliderObject);
    Fill(track, 0, 20, 0, 20);
    Box(track, Color::FromRgb(0xD5DBEA));
    Object* fillArea = Object::CreateUI("Area de relleno", sliderObject);
    // The same insets as the track, so that the fill lies exactly over it.
    Fill(fillArea, 0, 20, 0, 20);
    Object* fill = Object::CreateUI("Relleno", fillArea);
    // With no size of its own, the fill is exactly as large as the span between its anchors.
    fill->GetRectTransform()->sizeDelta = {0, 0};
    Box(fill, theme::primary);
    Object* handleArea = Object::CreateUI("Area del tirador", sliderObject);
    // Half the handle's width of 60 at both ends, so that the handle stays within the bar when its
    // centre reaches the end of this area.
    Fill(handleArea, 30, 0, 30, 0);
    Object* handle = Object::CreateUI("Tirador", handleArea);
    handle->GetRectTransform()->sizeDelta = {60, 0};
    Image* handleImage = Box(handle, theme::primaryDark, Taps::Take);
    auto* slider = sliderObject->AddComponent<Slider>();
    slider->fillRect = Ref<RectTransform>(fill->GetRectTransform());
    slider->handleRect = Ref<RectTransform>(handle->GetRectTransform());
    slider->targetGraphic = Ref<Graphic>(handleImage);
    // The range is set before the value, so that 50 is taken on the scale from 0 to 100.
    slider->minValue = 0;
    slider->maxValue = 100;
    slider->wholeNumbers = true;
    // No listener hears of this first value, which is why the readout below gets a starting text
    // of its own. If the range or this value changes, that text has to change with it.
    slider->SetValueWithoutNotify(50);

    Object* sliderValue = Object::CreateUI("Valor", canvas);
    FromTop(sliderValue, 930, {kWidth, 70});
    auto* volume = sliderValue->AddComponent<DemoReadout>();
    // DemoReadout::Start leaves a label that isn't empty alone, so this text stays until the
    // slider first moves.
    volume->label = Ref<Text>(Label(sliderValue, Content::Text("demos.controls.volumeStart"), theme::fontBody, theme::text));
    volume->format = Content::Text("demos.controls.volume");
    slider->onValueChanged.AddListener(volume, &DemoReadout::ShowValue);

    // ---- a text field ----
    Object* fieldObject = Object::CreateUI("Campo", canvas);
    FromTop(fieldObject, 1030, {kWidth, 130});
    Image* fieldImage = Box(fieldObject, theme::surface, Taps::Take);
    Object* fieldText = Object::CreateUI("Texto", fieldObject);
    Fill(fieldText, 32, 10, 32, 10);
    Text* typed = Label(fieldText, "", theme::fontBody, theme::text, TextAnchor::MiddleLeft);
    Object* hint = Object::CreateUI("Sugerencia", fieldObject);
    // The same insets as the typed text, so the hint stands where the typing will begin.
    Fill(hint, 32, 10, 32, 10);
    Text* hintText = Label(hint, Content::Text("demos.controls.namePlaceholder"), theme::fontBody, theme::textMuted, TextAnchor::MiddleLeft);
    // Clips a long name at the edges of the field.
    fieldObject->AddComponent<RectMask2D>();
    auto* field = fieldObject->AddComponent<InputField>();
    field->targetGraphic = Ref<Graphic>(fieldImage);
    field->textComponent = Ref<Text>(typed);
    field->placeholder = Ref<Graphic>(hintText);
    field->characterLimit = 30;
    field->caretColor = theme::primary;

    Object* greeting = Object::CreateUI("Saludo", canvas);
    FromTop(greeting, 1180, {kWidth, 70});
    auto* hello = greeting->AddComponent<DemoReadout>();
    hello->label = Ref<Text>(Label(greeting, "", theme::fontBody, theme::textMuted));
    hello->format = Content::Text("demos.controls.hello");
    // Shown at the start, since the label is empty then, and again whenever the field is cleared.
    hello->emptyText = Content::Text("demos.controls.askName");
    field->onValueChanged.AddListener(hello, &DemoReadout::ShowText);

    // ---- a scrolling list of 20 rows ----
    Object* list = Object::CreateUI("Lista", canvas);
    RectTransform* listRect = list->GetRectTransform();
    // Tied to the bottom edge and stretched sideways, so the negative width below means the
    // parent's width less two margins.
    listRect->anchorMin = {0, 0};
    listRect->anchorMax = {1, 0};
    listRect->pivot = {0.5f, 0};
    listRect->anchoredPosition = {0, theme::margin};
    // The top of the list comes out 1290 below the top of a canvas 1920 high, which is 40 under
    // the greeting's end at 1180 + 70 = 1250. Moving the greeting means changing the 1290 too.
    listRect->sizeDelta = {-2 * theme::margin, 1920 - 1290 - theme::margin};
    Box(list, theme::surface, Taps::Take);
    auto* scroll = list->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    Object* viewport = Object::CreateUI("Vista", list);
    Fill(viewport);
    // Hides the rows that lie outside the visible window.
    viewport->AddComponent<RectMask2D>();
    Object* content = Object::CreateUI("Contenido", viewport);
    RectTransform* contentRect = content->GetRectTransform();
    // Hung from the top edge with its pivot there, so the column grows downwards and row 1 stays
    // at the top.
    contentRect->anchorMin = {0, 1};
    contentRect->anchorMax = {1, 1};
    contentRect->pivot = {0.5f, 1};
    contentRect->sizeDelta = {0, 0};
    auto* column = content->AddComponent<VerticalLayoutGroup>();
    // Rows keep their preferred height instead of sharing out any spare space.
    column->childForceExpandHeight = false;
    column->spacing = 4;
    column->padding = {.left = 0, .right = 0, .top = 4, .bottom = 4};
    // Gives the column its full height: 20 rows of 110, 19 gaps of 4 and 8 of padding make 2284
    // units to scroll through.
    content->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 1; i <= 20; ++i) {
        Object* row = Object::CreateUI("Fila " + std::to_string(i), content);
        row->AddComponent<LayoutElement>()->preferredHeight = 110;
        // Odd rows are tinted and even ones plain, so neighbours can be told apart.
        Box(row, i % 2 ? Color::FromRgb(0xE9EEF9) : theme::surface, Taps::Take);
        Object* rowLabel = Object::CreateUI("Texto", row);
        Fill(rowLabel, 40);
        Label(rowLabel, Content::Format("demos.controls.row", {{"number", std::to_string(i)}}), theme::fontBody, theme::text,
              TextAnchor::MiddleLeft);
    }
    // The viewport is the fixed window and the content is what moves behind it.
    scroll->viewport = Ref<RectTransform>(viewport->GetRectTransform());
    scroll->content = Ref<RectTransform>(contentRect);
}

} // namespace halden
