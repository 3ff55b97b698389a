/*
 * Builds the sadness sorting screen: a typed moment becomes a card in the list on the left, and
 * the card can be dragged to one of the drawers on the right. The scene function creates the
 * widgets first and then hands them to the spawner, which makes a card on a press of Add. Cards
 * come from one hidden template that carries the drag components, so a change to CardTemplate
 * affects the cards made from it. Cards and drawers both have trigger areas, whose sizes decide
 * which drawer a released card can touch.
 */
#include "app/scenes/SadnessScene.h"

#include "app/Theme.h"
#include "app/scenes/SceneNames.h"
#include "app/ui/UiKit.h"
#include "engine/core/RectTransform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/Assets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "games/kit/DraggableImageEventHandler.h"
#include "games/sadness/DragAttendantSadness.h"
#include "games/sadness/SpawnerElementSadnessModule.h"
#include "platform/content/Content.h"
#include "shell/ButtonBack.h"
#include "shell/SceneLoader.h"

namespace halden {

using namespace engine;
using platform::Content;

namespace {

constexpr Vector2 kCard{500, 150};
constexpr Vector2 kDrawer{400, 300};
constexpr int kMomentLimit = 120;

// The card every added moment is made from: kept hidden, copied into the list.
Object* CardTemplate(Object* holder, Object* canvas) {
    Image* card = ui::Card(holder, "Moment", Color::FromRgb(0xFFF4D6), kCard);
    card->raycastTarget = true;
    Image* corner = ui::Picture(card->GetObject(), "Icon", Assets::GetSprite("sadness/card"));
    ui::Place(corner->GetObject(), {0, 0.5f}, {0, 0.5f}, {20, 0}, {70, 70});
    Text* text = ui::Label(card->GetObject(), "Text", "",
                           {.size = theme::fontSmall - 6, .color = theme::text, .alignment = TextAnchor::MiddleLeft, .minSize = 20});
    // The left inset of 104 clears the icon, which ends at 20 + 70 = 90. That leaves a text box of
    // 500 - 104 - 24 = 372 by 150 - 12 - 12 = 126 for up to kMomentLimit characters, which is why
    // the label may shrink to size 20.
    ui::Stretch(text->GetObject(), 104, 12, 24, 12);
    Object* o = card->GetObject();
    o->AddComponent<DraggableImageEventHandler>();
    o->AddComponent<DragAttendantSadness>()->canvasParent = Ref<Object>(canvas);
    // A small area in the middle of the card: what counts is where the finger lets it go.
    auto* area = o->AddComponent<BoxCollider2D>();
    // Drawers repeat every 300 + 40 = 340 units and their areas are 240 high, so 100 units lie
    // between two areas. At 70 high, this area cannot touch two drawers at once; keep it below
    // 100.
    area->size = {180, 70};
    area->isTrigger = true;
    return o;
}

// Adds one drawer to the column. The id also selects the caption: "past" reads the content key
// sadness.drawers.past, so a new id needs a text under that prefix.
void Drawer(Object* column, const std::string& id) {
    Image* drawer = ui::Picture(column, "Drawer " + id, Assets::GetSprite("sadness/drawer"), kDrawer);
    Text* label = ui::Label(drawer->GetObject(), "Label", Content::Text(std::string("sadness.drawers.") + id),
                            {.size = theme::fontSmall - 8, .color = Color::FromRgb(0x4A2E18), .bold = true, .minSize = 20});
    ui::Place(label->GetObject(), {0.5f, 1}, {0.5f, 1}, {0, -78}, {300, 90});
    auto* area = drawer->GetObject()->AddComponent<BoxCollider2D>();
    area->size = {340, 240};
    area->isTrigger = true;
}

} // namespace

void BuildSadnessScene(Scene&) {
    Object::Create("Main Camera")->tag = "MainCamera";
    Object* canvas = ui::Canvas();
    ui::Background(canvas, Color::FromRgb(0xF1F0FA));
    ui::Sounds(canvas, true);

    Object* head = ui::Column(canvas, "Head", {.top = 180, .spacing = 16});
    ui::Label(head, "Title", Content::Text("sadness.title"),
              {.size = theme::fontHeading, .color = theme::primaryDark, .bold = true, .minSize = theme::fontBody, .box = {theme::contentWidth, 90}});
    ui::Label(head, "Intro", Content::Text("sadness.intro"),
              {.size = theme::fontSmall - 6, .color = theme::textMuted, .box = {theme::contentWidth, 110}});

    // ---- the form ----
    Object* form = ui::Row(canvas, "Form", {theme::contentWidth, 140}, 20);
    ui::PlaceTop(form, 440, {theme::contentWidth, 140});
    InputField* field = ui::Field(form, "Moment", {.placeholder = Content::Text("sadness.placeholder"), .characterLimit = kMomentLimit,
                                                   .size = {670, 140}});
    Button* add = ui::Button(form, "Add", Content::Text("sadness.add"), ui::ButtonStyle::Primary, {270, 140});
    // Best fit is capped at the label's own font size, so a long caption shrinks but a short one
    // is not enlarged. The lookup depends on the button's caption child being named "Label".
    if (Text* label = add->GetObject()->FindChild("Label")->GetComponent<Text>()) {
        label->resizeTextForBestFit = true;
        label->resizeTextMinSize = theme::fontSmall - 8;
        label->resizeTextMaxSize = label->fontSize;
    }

    // ---- the list on the left, the drawers on the right ----
    Object* listArea = Object::CreateUI("ListArea", canvas);
    // The list and the drawers both start 620 below the top and are 1060 high, so they end level
    // at 1680. The form above ends at 440 + 140 = 580, which leaves a gap of 40.
    ui::Place(listArea, {0, 1}, {0, 1}, {30, -620}, {540, 1060});
    Text* listTitle = ui::Label(listArea, "Title", Content::Text("sadness.listTitle"),
                                {.size = theme::fontSmall, .color = theme::text, .bold = true});
    ui::Place(listTitle->GetObject(), {0.5f, 1}, {0.5f, 1}, {0, 0}, {520, 60});
    Text* empty = ui::Label(listArea, "Empty", Content::Text("sadness.empty"),
                            {.size = theme::fontSmall - 8, .color = theme::textMuted});
    ui::Place(empty->GetObject(), {0.5f, 1}, {0.5f, 1}, {0, -100}, {480, 100});
    Object* list = ui::ScrollColumn(listArea, "Cards", 0, 80, {.top = 10, .spacing = 18});

    Object* drawers = Object::CreateUI("Drawers", canvas);
    ui::Place(drawers, {1, 1}, {1, 1}, {-40, -620}, {kDrawer.x, 1060});
    ui::AsColumn(drawers, {.top = 20, .spacing = 40});
    // Three drawers take 20 + 3 * 300 + 2 * 40 = 1000 of the 1060 units; a fourth would need 1340
    // and run out of the area.
    for (const char* id : {"past", "control", "talk"}) Drawer(drawers, id);

    Text* note = ui::Label(canvas, "Note", Content::Text("sadness.note"),
                           {.size = theme::fontSmall - 10, .color = theme::textMuted, .minSize = 20});
    ui::PlaceBottom(note->GetObject(), 210, {theme::contentWidth, 90});
    Button* help = ui::Button(canvas, "Help", Content::Text("sadness.help"), ui::ButtonStyle::Secondary, {theme::contentWidth, 120});
    ui::PlaceBottom(help->GetObject(), 60, {theme::contentWidth, 120});
    help->onClick.AddListener(canvas, [](Object&) {
        if (SceneLoader* l = SceneLoader::Instance()) l->LoadSceneWithFade(scenes::Tips);
    });

    // The holder is what is hidden; the card inside is not switched off itself.
    Object* templates = ui::Panel(canvas, "Templates", ui::Visibility::Hidden);
    Object* cardTemplate = CardTemplate(templates, canvas);

    auto* spawner = form->AddComponent<SpawnerElementSadnessModule>();
    spawner->cardTemplate = Ref<Object>(cardTemplate);
    spawner->contentLayout = Ref<Object>(list);
    spawner->btnSubmitAnswer = Ref<Button>(add);
    spawner->inputFieldMoment = Ref<InputField>(field);
    // The hint disappears only when CreateElement reports success, so a refused moment leaves it
    // in place.
    add->onClick.AddListener(spawner, [empty](SpawnerElementSadnessModule& s) {
        if (s.CreateElement() && empty) empty->GetObject()->SetActive(false);
    });

    Button* back = ui::BackButton(canvas);
    ui::Loader(canvas);
    ui::LeadsBackTo(back, scenes::Menu);
}

} // namespace halden
