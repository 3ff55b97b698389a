/*
 * Lays out a wheel, a pointer and a hidden suggestion card on one canvas and connects them. A tap
 * on the wheel or on the button below calls the same Roulette method; the pointer's
 * TriangleRoulette holds the wheel's component, the list of activities and the label that shows
 * the chosen one. Closing the card merely hides it, so the wheel can be spun again without
 * rebuilding anything.
 */
#include "app/scenes/RouletteScene.h"

#include "app/Theme.h"
#include "app/scenes/SceneNames.h"
#include "app/ui/UiKit.h"
#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/render/Assets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "games/kit/Roulette.h"
#include "games/kit/TriangleRoulette.h"
#include "platform/content/Content.h"
#include "shell/BackClosable.h"
#include "shell/ButtonBack.h"
#include "shell/SceneLoader.h"

namespace halden {

using namespace engine;
using platform::Content;

void BuildRouletteScene(Scene&) {
    // Everything visible here is on the canvas, so this object carries the tag but no Camera
    // component.
    Object::Create("Main Camera")->tag = "MainCamera";
    Object* canvas = ui::Canvas();
    ui::Background(canvas, theme::background);
    ui::Sounds(canvas, false);

    Object* head = ui::Column(canvas, "Head", {.top = 230});
    ui::Label(head, "Title", Content::Text("roulette.title"),
              {.size = theme::fontTitle, .color = theme::primaryDark, .bold = true, .box = {theme::contentWidth, 110}});
    ui::Label(head, "Hint", Content::Text("roulette.hint"),
              {.size = theme::fontBody, .color = theme::textMuted, .box = {theme::contentWidth, 150}});

    // The wheel turns about its centre; the pointer touches its top edge.
    Object* wheel = Object::CreateUI("Wheel", canvas);
    ui::Place(wheel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -40}, {760, 760});
    auto* wheelImage = wheel->AddComponent<Image>();
    wheelImage->sprite = Assets::GetSprite("roulette/wheel");
    wheelImage->preserveAspect = true;
    auto* wheelButton = wheel->AddComponent<Button>();
    // The collider stays 10 inside the picture's half width of 380. With the wheel's centre at -40
    // its top is at 330, the height of the pointer's centre.
    wheel->AddComponent<CircleCollider2D>()->radius = 370;

    Object* pointer = Object::CreateUI("Pointer", canvas);
    ui::Place(pointer, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 330}, {110, 128});
    ui::Picture(pointer, "Picture", Assets::GetSprite("roulette/pointer"), {110, 128});
    ui::Stretch(pointer->FindChild("Picture"));
    auto* trigger = pointer->AddComponent<BoxCollider2D>();
    // The box covers the lower half of the pointer: its centre is at 330 - 30 = 300, so it runs
    // from 270 to 330 and lies within the wheel's circle. Moving the wheel or the pointer alone
    // would undo this overlap.
    trigger->size = {40, 60};
    trigger->offset = {0, -30};
    trigger->isTrigger = true;

    Button* spin = ui::Button(canvas, "Spin", Content::Text("roulette.spin"), ui::ButtonStyle::Primary);
    ui::PlaceBottom(spin->GetObject(), 200, theme::buttonSize);

    // The suggestion: a card over the dimmed screen.
    Object* panel = ui::Panel(canvas, "Suggestion", ui::Visibility::Hidden);
    panel->AddComponent<Image>()->color = theme::scrim;
    Image* card = ui::Card(panel, "Card", theme::surface);
    ui::PlaceCenter(card->GetObject(), {theme::dialogWidth, 640});
    // The card itself becomes the column, so its rows are its direct children and the panel is
    // their grandparent. An extra wrapper around the activity label would change that depth.
    Object* column = ui::AsColumn(card->GetObject(), {.top = theme::cardPadding});
    ui::Label(column, "Title", Content::Text("roulette.suggestionTitle"),
              {.size = theme::fontHeading, .color = theme::primaryDark, .bold = true, .box = {820, 90}});
    Text* activity = ui::Label(column, "Activity", "", {.size = theme::fontHeading, .color = theme::text, .minSize = 34, .box = {820, 230}});
    Button* close = ui::Button(column, "Close", Content::Text("roulette.close"), ui::ButtonStyle::Primary, theme::dialogButtonSize);
    // The panel is the listener's owner and arrives as its argument, so the lambda captures
    // nothing.
    close->onClick.AddListener(panel, [](Object& o) { o.SetActive(false); });
    panel->AddComponent<BackClosable>();

    Button* back = ui::BackButton(canvas);
    ui::Loader(canvas);

    // The wheel's logic. The pointer shows the panel two levels above the text (card, panel).
    auto* roulette = wheel->AddComponent<Roulette>();
    roulette->rouletteOptions = Ref<RectTransform>(wheel->GetRectTransform());
    auto* triangle = pointer->AddComponent<TriangleRoulette>();
    triangle->roulette = Ref<Roulette>(roulette);
    triangle->textActivity = Ref<Text>(activity);
    triangle->activities = Content::List("roulette.activities");

    wheelButton->onClick.AddListener(roulette, &Roulette::Roatate);
    spin->onClick.AddListener(roulette, &Roulette::Roatate);
    ui::LeadsBackTo(back, scenes::Menu);
}

} // namespace halden
