/*
 * Builds the contacts page: three contact buttons, an edit button, a card of helplines, and a form
 * that lies hidden over them until Edit is pressed. The widgets come first, because the components
 * added afterwards hold references to them. Two `ButtonSendMessageWhatsApp` components share the
 * work: the one on the canvas looks after the contact buttons, the one on the form checks the
 * typed numbers, and each writes to the error label of its own layer. `NumbersHandler` ties the
 * fields to the stored settings. Both ways out of the form, Done and back, run the same two steps
 * in the same order.
 */
#include "app/scenes/ContactsScene.h"

#include "app/Theme.h"
#include "app/scenes/SceneNames.h"
#include "app/ui/UiKit.h"
#include "contacts/ButtonSendMessageWhatsApp.h"
#include "contacts/NumbersHandler.h"
#include "contacts/URLOpener.h"
#include "core/Constants.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Assets.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/content/Content.h"
#include "shell/BackClosable.h"
#include "shell/ButtonBack.h"
#include "shell/SceneLoader.h"

namespace halden {

using namespace engine;
using platform::Content;

namespace {

constexpr Vector2 kWideButton{theme::contentWidth, theme::buttonHeight};

// A helpline: a button that hands its number to the phone's dialler.
void Helpline(Object* parent, const std::string& name, const std::string& label, const std::string& number, Text* error) {
    // The width of 880 matches the text labels of the card that holds these buttons.
    Button* b = ui::Button(parent, name, label, ui::ButtonStyle::Danger, {880, theme::buttonHeight});
    auto* opener = b->GetObject()->AddComponent<URLOpener>();
    // The prefix and the number are joined with nothing between them, so `number` must be exactly
    // what is to be dialled, such as "123".
    opener->url = Constants::Tel + number;
    opener->textError = Ref<Text>(error);
}

} // namespace

void BuildContactsScene(Scene&) {
    Object::Create("Main Camera")->tag = "MainCamera";
    Object* canvas = ui::Canvas();
    ui::Background(canvas, theme::background);

    Object* page = ui::Column(canvas, "Page", {.top = 60});
    ui::Label(page, "Title", Content::Text("contacts.title"),
              {.size = theme::fontHeading, .color = theme::primaryDark, .bold = true, .minSize = theme::fontSmall, .box = {700, 128}});
    ui::Gap(page, 40);
    ui::Label(page, "Intro", Content::Text("contacts.intro"), {.size = theme::fontBody - 4, .color = theme::text, .box = {theme::contentWidth, 170}});

    // ---- the contact buttons ----
    Object* panelContacts = Object::CreateUI("Contacts", page);
    // Room for three buttons and the two gaps between them; the fitter below then sets the height
    // from the buttons that are showing.
    panelContacts->GetRectTransform()->sizeDelta = {theme::contentWidth, 3 * theme::buttonHeight + 2 * theme::spacing};
    ui::AsColumn(panelContacts);
    // Hidden contact buttons leave no hole: the panel is as tall as the buttons it shows.
    panelContacts->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    // Kept in the order of the labels: index 0 is "Contact1", index 2 is "Contact3".
    std::array<Ref<Button>, 3> contactButtons;
    for (int i = 0; i < 3; ++i) {
        Button* b = ui::Button(panelContacts, "Contact" + std::to_string(i + 1),
                               Content::Format("contacts.contact", {{"number", std::to_string(i + 1)}}), ui::ButtonStyle::Primary, kWideButton);
        contactButtons[i] = Ref<Button>(b);
    }
    // Shared by the contact buttons and both helplines, so a failure of any of them shows in this
    // one place.
    Text* error = ui::Label(page, "Error", "", {.size = theme::fontBody, .color = theme::error, .bold = true, .box = {theme::contentWidth, 80}});
    Button* edit = ui::Button(page, "Edit", Content::Text("contacts.edit"), ui::ButtonStyle::Secondary, kWideButton);

    // ---- helplines ----
    ui::Gap(page, theme::sectionSpacing);
    // Only 8% of the way from the surface colour to the error colour, so the card stands out but
    // the text stays readable.
    Image* lines = ui::Card(page, "Helplines", Color::Lerp(theme::surface, theme::error, 0.08f), {theme::contentWidth, 620});
    Object* linesColumn = ui::AsColumn(lines->GetObject(), {.top = 40});
    ui::Label(linesColumn, "Title", Content::Text("contacts.helplines.title"),
              {.size = theme::fontHeading - 8, .color = theme::text, .bold = true, .box = {880, 80}});
    ui::Label(linesColumn, "Text", Content::Text("contacts.helplines.text"), {.size = theme::fontSmall, .color = theme::text, .box = {880, 130}});
    Helpline(linesColumn, "Emergency", Content::Text("contacts.helplines.emergency"), "123", error);
    Helpline(linesColumn, "MentalHealth", Content::Text("contacts.helplines.mentalHealth"), "192", error);

    // ---- the form: saved on every keystroke ----
    Object* form = ui::AsColumn(ui::Panel(canvas, "Form", ui::Visibility::Hidden), {.top = 220});
    form->AddComponent<Image>()->color = theme::background;
    ui::Label(form, "Heading", Content::Text("contacts.form.heading"),
              {.size = theme::fontHeading, .color = theme::primaryDark, .bold = true, .box = {theme::contentWidth, 90}});
    ui::Label(form, "Text", Content::Text("contacts.form.text"), {.size = theme::fontSmall, .color = theme::text, .box = {theme::contentWidth, 130}});
    InputField* message = ui::Field(form, "Message", {.placeholder = Content::Text("contacts.form.message"), .characterLimit = 500,
                                                     .alignment = TextAnchor::UpperLeft, .size = {theme::contentWidth, 300}});
    // Enter starts a new line in the message instead of ending the edit.
    message->lineType = InputField::LineType::MultiLineNewline;
    // Without wrapping, a long line would run past the side of the field.
    if (Text* t = message->textComponent.Get()) t->horizontalOverflow = HorizontalWrapMode::Wrap;
    InputField* numbers[3];
    for (int i = 0; i < 3; ++i)
        numbers[i] = ui::Field(form, "Number" + std::to_string(i + 1),
                               {.placeholder = Content::Format("contacts.form.number", {{"number", std::to_string(i + 1)}}),
                                .contentType = InputField::ContentType::IntegerNumber, .characterLimit = 15, .size = {theme::contentWidth, 140}});
    Text* formError = ui::Label(form, "Error", "", {.size = theme::fontBody, .color = theme::error, .bold = true, .box = {theme::contentWidth, 80}});
    Button* done = ui::Button(form, "Done", Content::Text("contacts.form.done"));

    // Created after the form, so the arrow stays above it and can close it.
    Button* back = ui::BackButton(canvas);
    ui::Loader(canvas);

    // ---- logic ----
    auto* sender = canvas->AddComponent<ButtonSendMessageWhatsApp>();
    // This one sits on the canvas, which stays active while the form is hidden.
    sender->panelContacts = Ref<Object>(panelContacts);
    sender->buttonContacts = contactButtons;
    sender->textError = Ref<Text>(error);
    // A second instance that gets no panel and no buttons: it is used for `CheckInputsNumberSize`,
    // and its messages must appear on the form because the page's label is covered.
    auto* formChecks = form->AddComponent<ButtonSendMessageWhatsApp>();
    formChecks->textError = Ref<Text>(formError);

    auto* handler = form->AddComponent<NumbersHandler>();
    handler->textFieldMessage = Ref<InputField>(message);
    // The handler's names run one behind the labels: "Number1" is `textFieldNum`, "Number2" is
    // `textFieldNum1` and "Number3" is `textFieldNum2`.
    handler->textFieldNum = Ref<InputField>(numbers[0]);
    handler->textFieldNum1 = Ref<InputField>(numbers[1]);
    handler->textFieldNum2 = Ref<InputField>(numbers[2]);
    handler->submitNumbers = Ref<Button>(done);

    // The text passed by the event is ignored, since the check takes the field itself. The
    // reference is captured by value because `field` changes with each turn of the loop.
    for (InputField* field : numbers)
        field->onEndEdit.AddListener(formChecks, [f = Ref<InputField>(field)](ButtonSendMessageWhatsApp& c, std::string) { c.CheckInputsNumberSize(f.Get()); });
    edit->onClick.AddListener(form, [](Object& o) { o.SetActive(true); });
    // `CorrectSettings` is added before `CheckButtons`, so the buttons are worked out from the
    // corrected numbers; swapped, they could show the state from before the edit.
    done->onClick.AddListener(handler, &NumbersHandler::CorrectSettings);
    done->onClick.AddListener(sender, &ButtonSendMessageWhatsApp::CheckButtons);
    // The back key and the arrow close the form first, and the buttons show what it changed.
    auto* closable = form->AddComponent<BackClosable>();
    // The same pair as for Done, so leaving with back treats the entries no differently. Change
    // both places together.
    closable->onClose.AddListener(handler, &NumbersHandler::CorrectSettings);
    closable->onClose.AddListener(sender, &ButtonSendMessageWhatsApp::CheckButtons);
    ui::LeadsBackTo(back, scenes::Menu);
}

} // namespace halden
