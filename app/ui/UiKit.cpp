/*
 * Builds the parts scenes are made of, as object trees with their components already wired
 * together. The placement helpers fix a rect against its parent, the layout helpers stack children
 * in columns and rows, and the element builders use both and return the component or object the
 * caller goes on to fill. Larger pieces reuse the small ones: a popup is a card turned into a
 * column holding a label and a button. Siblings draw in the order they are created, so the order
 * of calls on a canvas decides what covers what. The rounded sprite and the sound clips sit in
 * function statics and are shared between scenes.
 */
#include "app/ui/UiKit.h"

#include "app/Theme.h"
#include "assessment/SubmitPopup.h"
#include "engine/anim/Animator.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Assets.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "platform/content/Content.h"
#include "core/Constants.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "shell/BackClosable.h"
#include "shell/ButtonBack.h"
#include "shell/PoolSounds.h"
#include "shell/SceneLoader.h"
#include "shell/Sound.h"
#include "shell/SoundButton.h"
#include "shell/SoundShot.h"
#include "shell/TopMenu.h"

#include <algorithm>

namespace halden::ui {

using namespace engine;
using platform::Content;

// ---- placement ----

RectTransform* Place(Object* o, Vector2 anchor, Vector2 pivot, Vector2 position, Vector2 size) {
    RectTransform* r = o->GetRectTransform();
    // With both anchors on one point the rect no longer follows the parent's size, so sizeDelta
    // below is the real width and height.
    r->anchorMin = r->anchorMax = anchor;
    r->pivot = pivot;
    r->anchoredPosition = position;
    r->sizeDelta = size;
    return r;
}

// Takes top as a distance downwards. The y axis points up, hence the minus: top = 100 puts the
// element's upper edge at y = -100 from the parent's upper edge.
RectTransform* PlaceTop(Object* o, float top, Vector2 size, float x) { return Place(o, {0.5f, 1}, {0.5f, 1}, {x, -top}, size); }
RectTransform* PlaceBottom(Object* o, float bottom, Vector2 size, float x) {
    return Place(o, {0.5f, 0}, {0.5f, 0}, {x, bottom}, size);
}
// Pivot and anchor are both the centre, so a zero offset centres the element whatever its size.
RectTransform* PlaceCenter(Object* o, Vector2 size, Vector2 offset) { return Place(o, {0.5f, 0.5f}, {0.5f, 0.5f}, offset, size); }

// Fills the parent except for the four insets, and keeps following it when it is resized. Negative
// insets would make the element larger than the parent.
RectTransform* Stretch(Object* o, float left, float bottom, float right, float top) {
    RectTransform* r = o->GetRectTransform();
    r->anchorMin = {0, 0};
    r->anchorMax = {1, 1};
    r->pivot = {0.5f, 0.5f};
    // With the anchors on the parent's corners, sizeDelta is the difference from the parent's
    // size, and the centre moves by half the difference of opposite insets. Left 130 and the
    // others 0 gives a width 130 less than the parent's and a shift of 65 to the right, so the
    // left edge lands at 130 and the right edge stays on the parent's.
    r->sizeDelta = {-(left + right), -(bottom + top)};
    r->anchoredPosition = {(left - right) / 2, (bottom - top) / 2};
    return r;
}

// ---- layout ----

namespace {
void ColumnLayout(Object* o, ColumnDef def) {
    auto* column = o->AddComponent<VerticalLayoutGroup>();
    column->padding.top = def.top;
    column->spacing = def.spacing;
    column->childAlignment = ChildAlignment::UpperCenter;
    // Rows keep the sizes their builders gave them; the column only places them.
    column->childControlWidth = column->childControlHeight = false;
    // Without this the group would hand spare space to the rows and spread them apart; off, they
    // stay packed from the top with just the spacing between them.
    column->childForceExpandWidth = column->childForceExpandHeight = false;
}
} // namespace

Object* Column(Object* parent, const std::string& name, ColumnDef def) {
    Object* o = Object::CreateUI(name, parent);
    Stretch(o);
    ColumnLayout(o, def);
    return o;
}

// Turns an existing object, such as a card, into a column. Its rect is left as it is, unlike in
// Column, which stretches a new object over the parent.
Object* AsColumn(Object* o, ColumnDef def) {
    ColumnLayout(o, def);
    return o;
}

// Returns the content object, not the outer list: rows must be added to the content, since that is
// what carries the column layout and moves under the mask. The bottom and top arguments are the
// space kept free for fixed elements above and below the list.
Object* ScrollColumn(Object* parent, const std::string& name, float bottom, float top, ColumnDef def) {
    Object* list = Object::CreateUI(name, parent);
    Stretch(list, 0, bottom, 0, top);
    auto* scroll = list->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    // Clamped stops the content at its ends, with no elastic overshoot.
    scroll->movementType = ScrollRect::MovementType::Clamped;
    Object* viewport = Object::CreateUI("Viewport", list);
    Stretch(viewport);
    viewport->AddComponent<RectMask2D>();
    viewport->AddComponent<Image>()->color = Color::Clear();  // drags between the rows scroll too
    Object* content = Object::CreateUI("Content", viewport);
    // Anchored and pivoted at the top centre, so the list starts at its first row and grows
    // downwards. The height of 0 is just a start value that the fitter below replaces.
    Place(content, {0.5f, 1}, {0.5f, 1}, {0, 0}, {theme::contentWidth, 0});
    ColumnLayout(content, def);
    // The fitter sets the height to the sum of rows, spacing and padding, which gives the scroll
    // its range. Without it the content would stay 0 high and there would be nothing to scroll.
    content->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    scroll->viewport = Ref<RectTransform>(viewport->GetRectTransform());
    scroll->content = Ref<RectTransform>(content->GetRectTransform());
    return content;
}

// Lays children out side by side, centred in a box of the given size. As in a column, the children
// keep their own sizes, so their widths plus the spacing must fit in size.x.
Object* Row(Object* parent, const std::string& name, Vector2 size, float spacing) {
    Object* o = Object::CreateUI(name, parent);
    o->GetRectTransform()->sizeDelta = size;
    auto* row = o->AddComponent<HorizontalLayoutGroup>();
    row->spacing = spacing;
    row->childAlignment = ChildAlignment::MiddleCenter;
    row->childControlWidth = row->childControlHeight = false;
    row->childForceExpandWidth = row->childForceExpandHeight = false;
    return o;
}

// Leaves about the given height between two rows of a column. The column must be the object that
// carries the layout group, which for a scrolling list is the content ScrollColumn returned.
Object* Gap(Object* column, float height) {
    Object* o = Object::CreateUI("Gap", column);
    // The column adds its spacing on both sides of the gap.
    const auto* group = column->GetComponent<VerticalLayoutGroup>();
    // Read once, here: a later change to the column's spacing does not resize gaps already made.
    // Without a vertical group the spacing counts as 0.
    const float spacing = group ? group->spacing : 0;
    // With spacing 30 and height 100 the object is 40 high, and 30 + 40 + 30 makes 100. A height
    // of 50 would give -10 and is held at 0, so the smallest distance a gap can make between two
    // rows is twice the spacing, here 60.
    o->GetRectTransform()->sizeDelta = {0, std::max(0.0f, height - 2 * spacing)};
    return o;
}

// ---- pictures ----

namespace {
// Makes a sprite whose corners keep their size while the middle stretches, given an equal border
// on each side. If the texture can't be had, it returns what Assets gives for that name as a
// sprite, without this border.
std::shared_ptr<Sprite> Sliced(const char* name, float border) {
    auto texture = Assets::GetTexture(name);
    if (!texture) return Assets::GetSprite(name);
    return Sprite::Create(texture, {.pixelsPerUnit = 100, .border = {border, border, border, border}, .name = name});
}
} // namespace

std::shared_ptr<Sprite> RoundedSprite() {
    // Made on the first call and kept for the run, including the fallback if the texture was not
    // available then. Callers share the one sprite, so a change to it would show on every card,
    // button and field.
    static std::shared_ptr<Sprite> sprite = Sliced("ui/rounded", 32);
    return sprite;
}

std::shared_ptr<Sprite> CircleSprite() { return Assets::GetSprite("ui/circle"); }

// ---- elements ----

Object* Canvas(const std::string& name) {
    Object* canvas = Object::CreateUI(name);
    canvas->AddComponent<engine::Canvas>();
    auto* scaler = canvas->AddComponent<CanvasScaler>();
    scaler->referenceResolution = {1080, 1920};
    // 0 matches the width alone: the canvas is 1080 units wide on every screen and its height
    // follows the screen's shape. Widths in this code can therefore be fixed numbers, while
    // vertical positions are best tied to an edge or the centre.
    scaler->matchWidthOrHeight = 0;
    return canvas;
}

// Create it before the canvas's other children, or it will cover them.
Image* Background(Object* canvas, Color color) {
    Object* o = Object::CreateUI("Background", canvas);
    Stretch(o);
    auto* image = o->AddComponent<Image>();
    image->color = color;
    image->raycastTarget = false;
    return image;
}

// A full-size layer over its parent, for overlays and for screens that are switched on and off.
Object* Panel(Object* parent, const std::string& name, Visibility visibility) {
    Object* o = Object::CreateUI(name, parent);
    Stretch(o);
    // Keeps the panel stretched when its parent is a column or row; otherwise the layout group
    // would place it as one more child.
    o->AddComponent<LayoutElement>()->ignoreLayout = true;
    o->SetActive(visibility == Visibility::Shown);
    return o;
}

Image* Card(Object* parent, const std::string& name, Color color, Vector2 size) {
    Object* o = Object::CreateUI(name, parent);
    // A zero size means "not given": the rect is left alone for the caller to place, as
    // ChoiceToggle and Slider do by stretching the card afterwards.
    if (size != Vector2{}) o->GetRectTransform()->sizeDelta = size;
    auto* image = o->AddComponent<Image>();
    image->sprite = RoundedSprite();
    // Sliced drawing is what makes use of the border set in RoundedSprite; a plain image would
    // stretch the corners with the card.
    image->type = Image::Type::Sliced;
    image->color = color;
    return image;
}

// Makes text that never takes taps, so a label on top of a button or toggle lets the press reach
// the control beneath.
Text* Label(Object* parent, const std::string& name, const std::string& text, LabelDef def) {
    Object* o = Object::CreateUI(name, parent);
    if (def.box != Vector2{}) o->GetRectTransform()->sizeDelta = def.box;
    auto* t = o->AddComponent<Text>();
    t->text = text;
    t->fontSize = def.size;
    t->color = def.color;
    t->fontStyle = def.bold ? FontStyle::Bold : FontStyle::Normal;
    t->alignment = def.alignment;
    t->raycastTarget = false;
    // With a minSize the text shrinks to fit its box, down to that size and never above def.size.
    // Without one the size is fixed and a long text may not fit.
    if (def.minSize > 0) {
        t->resizeTextForBestFit = true;
        t->resizeTextMinSize = def.minSize;
        t->resizeTextMaxSize = def.size;
    }
    return t;
}

// Shows a sprite in its own proportions inside the given box. Like a label it takes no taps, so an
// icon does not get in the way of its button.
Image* Picture(Object* parent, const std::string& name, std::shared_ptr<Sprite> sprite, Vector2 size) {
    Object* o = Object::CreateUI(name, parent);
    if (size != Vector2{}) o->GetRectTransform()->sizeDelta = size;
    auto* image = o->AddComponent<Image>();
    image->sprite = std::move(sprite);
    image->preserveAspect = true;
    image->raycastTarget = false;
    return image;
}

namespace {
// The app's own sounds (assets/sounds, made by scripts/make-sounds), decoded once per run when
// first played: a scene that shows them opens no sound output before its first frame. A missing
// or damaged file is logged once by the decoder and leaves the app silent.
std::shared_ptr<engine::AudioClip> LoadSound(const char* name) {
    return engine::AudioClip::LoadOnFirstUse(Assets::AssetFolder() / "sounds" / name);
}
// One clip for every button and for the sound pool, loaded through a static so that the next
// scenes use it again.
std::shared_ptr<engine::AudioClip> ClickClip() {
    static std::shared_ptr<engine::AudioClip> clip = LoadSound("click.wav");
    return clip;
}
std::shared_ptr<engine::AudioClip> BackgroundClip() {
    static std::shared_ptr<engine::AudioClip> clip = LoadSound("bg_calm.wav");
    return clip;
}

void Tint(engine::Button* b, Color normal) {
    b->colors.normalColor = normal;
    b->colors.highlightedColor = Color::Lerp(normal, Color::White(), 0.12f);
    b->colors.pressedColor = Color::Lerp(normal, Color::Black(), 0.18f);
    // Same as normal, so a button does not stay coloured after it has been tapped and keeps the
    // selection.
    b->colors.selectedColor = normal;
    b->colors.disabledColor = Color::Lerp(normal, theme::background, 0.6f);
}
} // namespace

// An option that shows it is chosen by a tinted card over its background. The toggle shows and
// hides that card; the label is created after it and so stays readable on top.
Toggle* ChoiceToggle(Object* parent, const std::string& name, const std::string& label, Vector2 size) {
    Object* o = Object::CreateUI(name, parent);
    o->GetRectTransform()->sizeDelta = size;
    Image* back = o->AddComponent<Image>();
    back->sprite = RoundedSprite();
    back->type = Image::Type::Sliced;
    back->color = theme::surface;
    Image* chosen = Card(o, "Chosen", Color::Lerp(theme::surface, theme::primary, 0.25f));
    Stretch(chosen->GetObject());
    // Taps go to the background image, whether or not the option is chosen.
    chosen->raycastTarget = false;
    Text* text = Label(o, "Label", label, {.size = theme::fontHeading, .color = theme::primaryDark, .bold = true});
    Stretch(text->GetObject(), 24, 0, 24, 0);
    auto* toggle = o->AddComponent<Toggle>();
    toggle->targetGraphic = back;
    toggle->graphic = chosen;
    // Set once the graphic is wired, so the option starts with its highlight hidden, and without
    // calling listeners.
    toggle->SetIsOnWithoutNotify(false);
    return toggle;
}

engine::Button* Button(Object* parent, const std::string& name, const std::string& label, ButtonStyle style, Vector2 size) {
    Object* o = Object::CreateUI(name, parent);
    o->GetRectTransform()->sizeDelta = size;
    auto* image = o->AddComponent<Image>();
    image->sprite = RoundedSprite();
    image->type = Image::Type::Sliced;
    // The button multiplies the image's colour by its state colour, so the image must be white for
    // the colours set by Tint to appear unchanged.
    image->color = Color::White();
    auto* button = o->AddComponent<engine::Button>();
    button->targetGraphic = image;
    // The defaults are the Primary look; each other style changes just what differs from it.
    // Danger replaces the fill and keeps the white label.
    Color fill = theme::primary, ink = Color::White();
    switch (style) {
    case ButtonStyle::Primary: break;
    case ButtonStyle::Secondary:
        fill = theme::surface;
        ink = theme::primary;
        break;
    case ButtonStyle::Quiet:
        fill = theme::background;
        ink = theme::primaryDark;
        break;
    case ButtonStyle::Danger: fill = theme::error; break;
    }
    Tint(button, fill);
    o->AddComponent<SoundButton>()->clipAudioButton = ClickClip();
    Text* text = Label(o, "Label", label, {.size = theme::fontBody, .color = ink, .bold = true});
    Stretch(text->GetObject(), 24, 0, 24, 0);
    return button;
}

// A round button with the same colour states and click sound as Button, but with a picture in
// place of the label.
engine::Button* IconButton(Object* parent, const std::string& name, std::shared_ptr<Sprite> icon, Color background) {
    Object* o = Object::CreateUI(name, parent);
    o->GetRectTransform()->sizeDelta = theme::iconButtonSize;
    auto* image = o->AddComponent<Image>();
    image->sprite = CircleSprite();
    image->color = Color::White();
    auto* button = o->AddComponent<engine::Button>();
    button->targetGraphic = image;
    Tint(button, background);
    o->AddComponent<SoundButton>()->clipAudioButton = ClickClip();
    Image* pic = Picture(o, "Icon", std::move(icon));
    // The inset of 28 on each side keeps the icon within the circle, clear of its curved edge.
    Stretch(pic->GetObject(), 28, 28, 28, 28);
    return button;
}

// Builds an input field from a frame, a text and a hint. The text and the hint get the same
// insets, size and alignment, so typed words appear exactly where the hint was.
InputField* Field(Object* parent, const std::string& name, FieldDef def) {
    Object* o = Object::CreateUI(name, parent);
    o->GetRectTransform()->sizeDelta = def.size;
    auto* frame = o->AddComponent<Image>();
    frame->sprite = RoundedSprite();
    frame->type = Image::Type::Sliced;
    frame->color = theme::surface;
    auto* field = o->AddComponent<InputField>();
    field->targetGraphic = frame;
    field->contentType = def.contentType;
    field->characterLimit = def.characterLimit;
    field->caretColor = theme::primary;
    Text* text = Label(o, "Text", "", {.size = theme::fontBody, .color = theme::text, .alignment = def.alignment});
    Stretch(text->GetObject(), 40, 10, 40, 10);
    // Typed text runs on in one line instead of wrapping at the field's edge.
    text->horizontalOverflow = HorizontalWrapMode::Overflow;
    Text* hint = Label(o, "Placeholder", def.placeholder,
                       {.size = theme::fontBody, .color = theme::textMuted, .alignment = def.alignment});
    Stretch(hint->GetObject(), 40, 10, 40, 10);
    field->textComponent = text;
    field->placeholder = hint;
    return field;
}

// Builds a slider as tall as def.size.y with a thin track through its middle. The handle is as
// wide as the slider is high.
engine::Slider* Slider(Object* parent, const std::string& name, SliderDef def) {
    Object* o = Object::CreateUI(name, parent);
    o->GetRectTransform()->sizeDelta = def.size;
    auto* hit = o->AddComponent<Image>();
    // Invisible, but it takes touches over the full height, so a finger need not hit the thin
    // track.
    hit->color = Color::Clear();
    Image* track = Card(o, "Track", Color::Lerp(theme::background, theme::primary, 0.15f));
    // Leaves a strip 28 high whatever the slider's height: at 100 the inset is 36 above and below,
    // and 100 - 72 = 28. The fill area uses the same insets so that the fill lies exactly on the
    // track.
    Stretch(track->GetObject(), 0, def.size.y / 2 - 14, 0, def.size.y / 2 - 14);
    track->raycastTarget = false;
    Object* fillArea = Object::CreateUI("Fill Area", o);
    Stretch(fillArea, 0, def.size.y / 2 - 14, 0, def.size.y / 2 - 14);
    Object* fill = Object::CreateUI("Fill", fillArea);
    // The slider sets the fill's anchors from its value; a zero sizeDelta makes the fill end
    // exactly at them.
    fill->GetRectTransform()->sizeDelta = {0, 0};
    auto* fillImage = fill->AddComponent<Image>();
    fillImage->color = theme::primary;
    fillImage->raycastTarget = false;
    Object* handleArea = Object::CreateUI("Handle Area", o);
    // Half a handle is kept free at each end. In a slider 800 wide and 100 high the handle's
    // centre runs from 50 to 750, so its edges reach 0 and 800 but do not pass them.
    Stretch(handleArea, def.size.y / 2, 0, def.size.y / 2, 0);
    Object* handle = Object::CreateUI("Handle", handleArea);
    handle->GetRectTransform()->sizeDelta = {def.size.y, 0};
    auto* handleImage = handle->AddComponent<Image>();
    handleImage->sprite = CircleSprite();
    handleImage->color = theme::primaryDark;
    handleImage->preserveAspect = true;
    auto* slider = o->AddComponent<engine::Slider>();
    slider->fillRect = Ref<RectTransform>(fill->GetRectTransform());
    slider->handleRect = Ref<RectTransform>(handle->GetRectTransform());
    slider->targetGraphic = Ref<Graphic>(handleImage);
    slider->minValue = def.minValue;
    slider->maxValue = def.maxValue;
    slider->wholeNumbers = def.wholeNumbers;
    // Set last, because the value is limited by the range and whole-number setting in force at
    // that moment; a starting value of 5 set before maxValue could be cut down. Listeners are not
    // told of it.
    slider->SetValueWithoutNotify(def.value);
    return slider;
}

// Makes a checkbox with its text on the right. The box alone changes colour on a press, and the
// tick is shown or hidden by the toggle.
Toggle* CheckRow(Object* parent, const std::string& name, const std::string& label, float width) {
    Object* row = Object::CreateUI(name, parent);
    row->GetRectTransform()->sizeDelta = {width, theme::checkRowHeight};
    auto* hit = row->AddComponent<Image>();
    hit->color = Color::Clear();  // the whole row takes the tap
    Image* box = Card(row, "Box", theme::surface);
    Place(box->GetObject(), {0, 0.5f}, {0, 0.5f}, {0, 0}, {96, 96});
    Image* check = Picture(box->GetObject(), "Check", Assets::Emoji("✔️"));
    Stretch(check->GetObject(), 16, 16, 16, 16);
    Text* text = Label(row, "Label", label, {.size = theme::fontSmall, .color = theme::text, .alignment = TextAnchor::MiddleLeft});
    // The box is 96 wide, so starting the text at 130 leaves 34 between them.
    Stretch(text->GetObject(), 130, 0, 0, 0);
    auto* toggle = row->AddComponent<Toggle>();
    toggle->targetGraphic = box;
    toggle->graphic = check;
    toggle->SetIsOnWithoutNotify(false);
    return toggle;
}

// Builds a message dialog that starts hidden, with both outcome texts and their colours stored in
// the SubmitPopup. The message label stays empty until one of them is to be shown.
SubmitPopup* Popup(Object* canvas, const std::string& name, const std::string& successMsg, const std::string& errorMsg) {
    Object* o = Object::CreateUI(name, canvas);
    Stretch(o);
    auto* dim = o->AddComponent<Image>();
    dim->color = theme::scrim;  // blocks taps on the screen behind
    Image* card = Card(o, "Card", theme::surface, {900, 560});
    // Card has already set the size; this call anchors the card to the middle of the screen.
    PlaceCenter(card->GetObject(), {900, 560});
    AsColumn(card->GetObject(), {.top = theme::cardPadding, .spacing = 40});
    // The box is 800 wide in a card of 900, which leaves 50 free on either side.
    Text* message = Label(card->GetObject(), "Message", "", {.size = theme::fontHeading, .color = theme::text, .bold = true, .box = {800, 260}});
    engine::Button* accept = Button(card->GetObject(), "Accept", Content::Text("common.accept"), ButtonStyle::Primary, theme::dialogButtonSize);
    auto* popup = o->AddComponent<SubmitPopup>();
    popup->txtMessage = message;
    popup->btnAccept = accept;
    popup->successMsg = successMsg;
    popup->errorMsg = errorMsg;
    popup->successColor = theme::success;
    popup->errorColor = theme::error;
    // The back key acts as a press of Accept, so whatever listens to that button also runs when
    // the popup is closed with the key.
    ClosesWithBack(o, accept);
    o->SetActive(false);
    return popup;
}

// Adds the loading panel, the fade overlay and the SceneLoader that drives them. Call it after the
// canvas's other elements are built, since anything created later would be drawn over the
// overlays.
SceneLoader* Loader(Object* canvas, LoaderDef def) {
    // Loading panel: shown while a scene loads in the background.
    Object* loading = Panel(canvas, "Loading", Visibility::Hidden);
    auto* shade = loading->AddComponent<Image>();
    shade->color = def.veil;
    Image* spinner = Picture(loading, "Spinner", Assets::GetSprite("pictures/logo"));
    // Unbranded scenes show the waiting text alone.
    spinner->GetObject()->SetActive(def.branded);
    PlaceCenter(spinner->GetObject(), {220, 220}, {0, 80});
    auto* spin = spinner->GetObject()->AddComponent<Animator>();
    // FastBeyond360 is needed for the full turn: by the shortest way, -360 degrees is the same
    // angle as 0 and nothing would move. Linear easing keeps the speed even from one turn to the
    // next.
    spin->AddState({.name = "Turn", .duration = 1, .loop = true, .tweens = {[](Animator& a) -> Tween {
                                                                    return Tweens::DORotate(a.GetTransform(), {0, 0, -360}, 1.2f,
                                                                                            RotateMode::FastBeyond360)
                                                                        .SetEase(Ease::Linear)
                                                                        .SetLoops(-1);
                                                                }}});
    Text* wait = Label(loading, "Text", Content::Text("common.loading"), {.size = theme::fontBody, .color = theme::textMuted});
    PlaceCenter(wait->GetObject(), {800, 90}, {0, -120});

    // Fade overlay: above everything, lets taps through until it fades out. The veil is a raycast
    // target so that the group's blocksRaycasts, switched on when the fade-out starts, stops taps.
    Object* fade = Panel(canvas, "Fade");
    auto* veil = fade->AddComponent<Image>();
    veil->color = def.veil;
    auto* group = fade->AddComponent<CanvasGroup>();
    // The scene starts fully covered, and FadeIn uncovers it in 0.35 seconds. Starting at 0 would
    // show the scene at once, with no fade.
    group->alpha = 1;
    group->blocksRaycasts = false;
    auto* anim = fade->AddComponent<Animator>();
    anim->AddTrigger("fadeOut");
    // The animator and its tweens must run on the same clock. In real time the fades also go on
    // while the time scale is 0. The lambdas capture this by value because they run after this
    // function has returned.
    const TimeMode fadeTime = def.realTime ? TimeMode::Realtime : TimeMode::Scaled;
    anim->timeMode = fadeTime;
    anim->AddState({.name = "FadeIn", .duration = 0.35f, .tweens = {[fadeTime](Animator& a) -> Tween {
                                                             return Tweens::DOFade(a.GetComponent<CanvasGroup>(), 0, 0.35f).SetUpdate(fadeTime);
                                                         }}});
    // The cover is complete after 0.9 seconds and the state lasts 1.0, so the screen is fully
    // veiled for the last tenth of a second.
    anim->AddState({.name = "FadeOut",
                    .duration = 1.0f,
                    .onEnter = [](Animator& a) { a.GetComponent<CanvasGroup>()->blocksRaycasts = true; },
                    .tweens = {[fadeTime](Animator& a) -> Tween {
                        return Tweens::DOFade(a.GetComponent<CanvasGroup>(), 1, 0.9f).SetUpdate(fadeTime);
                    }}});
    anim->AddTransition({.from = "", .to = "FadeOut", .conditions = {AnimatorCondition::Trigger("fadeOut")}});

    canvas->AddComponent<DeviceBackKey>();
    auto* loader = canvas->AddComponent<SceneLoader>();
    loader->panelLoading = loading;
    loader->anim = anim;
    return loader;
}

// IconButton sets the size and look; Place then pins the button to the top left corner, one margin
// in from both edges.
engine::Button* BackButton(Object* canvas) {
    engine::Button* back = IconButton(canvas, "Back", Assets::GetSprite("ui/back_arrow"), theme::primary);
    Place(back->GetObject(), {0, 1}, {0, 1}, {theme::margin, -theme::margin}, theme::iconButtonSize);
    back->GetObject()->AddComponent<ButtonBack>();
    return back;
}

// Makes the back button load the given scene with a fade. The button must carry a ButtonBack, as
// the one from BackButton does. The name is captured as a bare pointer and read on the later
// press, so pass a string literal or other text that lives as long as the button.
void LeadsBackTo(engine::Button* back, const char* scene) {
    Event<> leave;
    leave.AddListener(back->GetObject(), [scene](Object&) {
        // With no loader present the press does nothing.
        if (SceneLoader* l = SceneLoader::Instance()) l->LoadSceneWithFade(scene);
    });
    back->GetComponent<ButtonBack>()->eventsBack.emplace_back(leave);
}

// Registers a panel for the back key. With a button, the key runs that button's click listeners;
// with null nothing is attached, and the caller adds its own onClose listener.
void ClosesWithBack(Object* panel, engine::Button* button) {
    auto* closable = panel->AddComponent<BackClosable>();
    if (button) closable->onClose.AddListener(button, [](engine::Button& b) { b.onClick.Invoke(); });
}

// Builds the sliding menu and returns it with the empty entries area, which the caller fills. The
// right argument is the distance of the open and close buttons from the right edge, so that other
// controls can sit beside them.
TopMenuParts TopMenuFrame(Object* canvas, float right) {
    auto sprites = [](const char* color) {
        return SpritesTopMenu{Assets::GetSprite(std::string("ui/menu_open_") + color), Assets::GetSprite(std::string("ui/menu_close_") + color)};
    };
    // The card, closed above the top edge; it slides down to just below the buttons.
    constexpr float cardHeight = 400;
    Object* holder = Object::CreateUI("TopMenu", canvas);
    Stretch(holder);
    Image* card = Card(holder, "Card", theme::surface);
    // The pivot is on the card's bottom edge and the anchor on the screen's top edge, so y is the
    // height of the card's bottom above the screen's top. At 40 the whole card is out of sight.
    RectTransform* cardRect = Place(card->GetObject(), {0.5f, 1}, {0.5f, 0}, {0, 40}, {1000, cardHeight});
    Object* entries = Object::CreateUI("Entries", card->GetObject());
    Stretch(entries, 40, 40, 40, 40);

    auto makeButton = [&](const char* name, const std::shared_ptr<engine::Sprite>& sprite) {
        Object* o = Object::CreateUI(name, holder);
        // Both buttons get the same place, since they stand in for one another. They are created
        // after the card and so stay visible above it while it slides past.
        Place(o, {1, 1}, {1, 1}, {-right, -theme::margin}, {128, 128});
        auto* image = o->AddComponent<Image>();
        image->sprite = sprite;
        image->preserveAspect = true;
        auto* button = o->AddComponent<engine::Button>();
        button->targetGraphic = image;
        o->AddComponent<SoundButton>()->clipAudioButton = ClickClip();
        return button;
    };
    engine::Button* show = makeButton("Open", Assets::GetSprite("ui/menu_open_purple"));
    engine::Button* hide = makeButton("Close", Assets::GetSprite("ui/menu_close_purple"));
    hide->GetObject()->SetActive(false);

    auto* anim = holder->AddComponent<Animator>();
    // openY is again the card's bottom edge. With a margin of 40 and a spacing of 20 it is -188 -
    // 400 = -588: the card's top is then at -188, 20 below the buttons, which end at -168.
    const float closedY = 40, openY = -(theme::margin + 128 + theme::spacing) - cardHeight;
    auto slide = [](float y) {
        return [y](Animator& a) -> Tween {
            // Looks the card up by name each time the state starts, so this name must match the
            // one given to the card above.
            auto* rect = a.GetObject()->FindChild("Card")->GetRectTransform();
            return Tweens::DOAnchorPosY(rect, y, 0.3f).SetEase(Ease::OutCubic);
        };
    };
    // The resting state has no tween, so the card stays put until the menu is first opened.
    anim->AddState({.name = "Closed", .duration = 0});
    anim->AddState({.name = "MenuShow", .duration = 0.3f, .tweens = {slide(openY)}});
    anim->AddState({.name = "MenuHide", .duration = 0.3f, .tweens = {slide(closedY)}});
    cardRect->anchoredPosition.y = closedY;

    auto* menu = holder->AddComponent<TopMenu>();
    menu->btnShow = show->GetObject();
    menu->btnHide = hide->GetObject();
    menu->ImgShow = show->GetComponent<Image>();
    menu->ImgHide = hide->GetComponent<Image>();
    menu->Anim = anim;
    // These must equal the state names added above, as the menu refers to its animations by name.
    menu->nameClipShow = "MenuShow";
    menu->nameClipHide = "MenuHide";
    menu->purple = sprites("purple");
    menu->orange = sprites("orange");
    menu->blue = sprites("blue");
    show->onClick.AddListener(menu, [](TopMenu& m) { m.DisplayMenu(true); });
    hide->onClick.AddListener(menu, [](TopMenu& m) { m.DisplayMenu(false); });
    // The close button shows exactly while the menu is open: the back key closes the menu then.
    hide->GetObject()->AddComponent<BackClosable>()->onClose.AddListener(menu, [](TopMenu& m) { m.DisplayMenu(false); });
    return {menu, entries};
}

// Adds the scene's sound pool, with the click in its list and, on request, the looping background
// sound.
PoolSounds* Sounds(Object* canvas, bool background) {
    Object* o = Object::Create("Sounds", canvas);
    auto* pool = o->AddComponent<PoolSounds>();
    Object* shot = Object::Create("Shot", o);
    // Switched off before the components are added, so the template itself never wakes up and
    // plays; it serves only as the pool's prefab.
    shot->SetActive(false);
    shot->AddComponent<engine::AudioSource>()->playOnAwake = false;
    shot->AddComponent<SoundShot>();
    pool->prefabShot = shot;
    pool->volumeChildren = 0.8f;
    pool->listSoundsSettings = {{"Click", ClickClip()}};
    // The background sound is decoded only for a scene that plays it: decoded for the output it
    // is megabytes of samples, which a scene without it would hold for nothing.
    if (background) {
        pool->listSoundsSettings.push_back({"Bg", BackgroundClip()});
        auto* bg = o->AddComponent<Sound>();
        bg->offKey = Constants::KeyBackgroundSoundOff;
        bg->repeat = true;
    }
    return pool;
}

} // namespace halden::ui
