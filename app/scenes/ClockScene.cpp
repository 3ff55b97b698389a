#include "app/scenes/ClockScene.h"

#include "accounts/DataSystem.h"
#include "accounts/PinChecker.h"
#include "app/Theme.h"
#include "app/scenes/SceneNames.h"
#include "app/ui/UiKit.h"
#include "calendar/ClockDisplay.h"
#include "calendar/DateDisplay.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Assets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/content/Content.h"
#include "shell/SceneLoader.h"

namespace halden {

using namespace engine;
using platform::Content;

void BuildClockScene(Scene&) {
    constexpr Color night = theme::disguise;
    constexpr Color ink = Color::FromRgb(0xE8ECF6);
    constexpr Color dim = Color::FromRgb(0x8D96AD);

    Object::Create("Main Camera")->tag = "MainCamera";
    Object* canvas = ui::Canvas();
    ui::Background(canvas, night);

    Image* face = ui::Picture(canvas, "Face", Assets::GetSprite("pictures/clock_face"));
    ui::PlaceTop(face->GetObject(), 300, {760, 760});
    // Sized to stay inside the hour marks at three and nine o'clock.
    Text* time = ui::Label(face->GetObject(), "Time", "", {.size = 84, .color = ink, .bold = true});
    ui::PlaceCenter(time->GetObject(), {720, 200}, {0, 0});
    time->horizontalOverflow = HorizontalWrapMode::Overflow;
    time->GetObject()->AddComponent<ClockDisplay>();
    Text* date = ui::Label(canvas, "Date", "", {.size = theme::fontHeading, .color = dim});
    ui::PlaceTop(date->GetObject(), 1120, {960, 90});
    date->GetObject()->AddComponent<DateDisplay>();

    // The whole clock is a quiet button: tapping it shows the PIN entry.
    auto* faceButton = face->GetObject()->AddComponent<Button>();
    faceButton->targetGraphic = face;
    faceButton->colors.pressedColor = Color{0.9f, 0.9f, 0.95f, 1};
    face->raycastTarget = true;

    Object* entry = ui::Panel(canvas, "PinEntry", ui::Visibility::Hidden);
    Image* card = ui::Card(entry, "Card", Color::FromRgb(0x1E2433));
    ui::PlaceBottom(card->GetObject(), 120, {theme::dialogWidth, 520});
    InputField* field = ui::Field(card->GetObject(), "Pin",
                                  {.placeholder = Content::Text("common.pinPlaceholder"), .contentType = InputField::ContentType::Pin,
                                   .characterLimit = 4,
                                   .alignment = TextAnchor::MiddleCenter});
    ui::PlaceTop(field->GetObject(), 60, {600, 140});
    Text* refused = ui::Label(card->GetObject(), "Refused", Content::Text("clock.refused"), {.size = theme::fontSmall, .color = theme::error});
    ui::PlaceTop(refused->GetObject(), 210, {800, 60});
    refused->GetObject()->SetActive(false);
    Button* open = ui::Button(card->GetObject(), "Open", Content::Text("clock.open"));
    ui::PlaceBottom(open->GetObject(), 50, theme::dialogButtonSize);

    ui::Loader(canvas, {.veil = night, .branded = false});
    auto* checker = canvas->AddComponent<PinChecker>();

    // The app opened straight into the clock, before the start-up screen could sign the student
    // in: the stored student is signed in now, out of sight, so that the menu behind the PIN
    // greets them by name and their progress is read and recorded.
    DataSystem::CheckPlayerAlreadyLogged();

    faceButton->onClick.AddListener(entry, [](Object& o) { o.SetActive(!o.ActiveSelf()); });
    ui::ClosesWithBack(entry);
    open->onClick.AddListener(checker, [field = Ref<InputField>(field)](PinChecker& c) { c.CheckPin(field.Get()); });
    checker->onWrongPin.AddListener(refused->GetObject(), [](Object& o) { o.SetActive(true); });
    checker->onWrongPin.AddListener(field, [](InputField& f) { f.SetText(""); });
    checker->onCorrectPin.AddListener(refused->GetObject(), [](Object& o) { o.SetActive(false); });
    checker->onCorrectPin.AddListener(canvas, [](Object&) {
        if (SceneLoader* l = SceneLoader::Instance()) l->LoadScene(scenes::Menu);
    });
}

} // namespace halden
