#include "app/scenes/StartScene.h"

#include "accounts/NameUser.h"
#include "accounts/NotificationsHandler.h"
#include "accounts/RegistrationAuthUIHandler.h"
#include "accounts/UserUIHandler.h"
#include "app/Theme.h"
#include "app/scenes/SceneNames.h"
#include "app/scenes/SignInPanels.h"
#include "app/ui/UiKit.h"
#include "core/CurrentUserData.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Assets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/text/TextUtil.h"
#include "shell/SceneLoader.h"
#include "shell/ScenePicker.h"

namespace halden {

using namespace engine;

void BuildStartScene(Scene&) {
    Object::Create("Main Camera")->tag = "MainCamera";
    Object* canvas = ui::Canvas();
    ui::Background(canvas, theme::background);

    // ---- brand ----
    Image* logo = ui::Picture(canvas, "Logo", Assets::GetSprite("pictures/logo"));
    ui::PlaceTop(logo->GetObject(), 200, {300, 300});
    Text* title = ui::Label(canvas, "Title", "Halden", {.size = theme::fontTitle + 24, .color = theme::primaryDark, .bold = true});
    ui::PlaceTop(title->GetObject(), 540, {900, 130});
    Text* tagline = ui::Label(canvas, "Tagline", "Tu espacio para sentirte mejor", {.size = theme::fontBody, .color = theme::textMuted});
    ui::PlaceTop(tagline->GetObject(), 680, {960, 80});

    // ---- sign-up choice (the forms fill panelRegistration and panelLogin) ----
    Object* signUp = ui::Panel(canvas, "PanelSignUp", false);
    Object* registration = ui::Panel(canvas, "PanelRegistration", false);
    Object* login = ui::Panel(canvas, "PanelLogin", false);
    Text* welcome = ui::Label(signUp, "Welcome", "¿Es tu primera vez aquí?", {.size = theme::fontHeading, .color = theme::text, .bold = true});
    ui::PlaceCenter(welcome->GetObject(), {960, 90}, {0, 40});
    Button* create = ui::Button(signUp, "CreateAccount", "Crear cuenta");
    ui::PlaceCenter(create->GetObject(), {760, theme::buttonHeight}, {0, -140});
    Button* haveAccount = ui::Button(signUp, "HaveAccount", "Ya tengo cuenta", ui::ButtonStyle::Secondary);
    ui::PlaceCenter(haveAccount->GetObject(), {760, theme::buttonHeight}, {0, -310});

    // ---- signed in ----
    Object* logged = ui::Panel(canvas, "PanelLogged", false);
    Image* card = ui::Card(logged, "Card", theme::surface);
    ui::PlaceCenter(card->GetObject(), {920, 760}, {0, -300});
    // Names may be long (up to 40 characters): both lines shrink to stay in their place.
    Text* hello = ui::Label(card->GetObject(), "Hello", "¡Hola!",
                            {.size = theme::fontHeading, .color = theme::textMuted, .minSize = theme::fontSmall - 8});
    ui::PlaceTop(hello->GetObject(), 60, {820, 80});
    Text* userName = ui::Label(card->GetObject(), "UserName", "",
                               {.size = theme::fontTitle, .color = theme::text, .bold = true, .minSize = theme::fontSmall});
    ui::PlaceTop(userName->GetObject(), 150, {820, 110});
    Image* picture = ui::Picture(card->GetObject(), "UserPicture", nullptr);
    // Between the name and "Entrar"; shown once a picture (a Google account's) has arrived.
    ui::PlaceTop(picture->GetObject(), 266, {124, 124});
    picture->preserveAspect = true;
    picture->GetObject()->SetActive(false);
    Button* enter = ui::Button(card->GetObject(), "Enter", "Entrar");
    ui::PlaceBottom(enter->GetObject(), 220, {760, theme::buttonHeight});
    Button* rename = ui::Button(card->GetObject(), "Rename", "Cambiar mi nombre", ui::ButtonStyle::Quiet);
    ui::PlaceBottom(rename->GetObject(), 60, {760, theme::buttonHeight});

    // The way into the app: showing the picker runs it. In incognito mode it runs at once, so that
    // the app opens as the clock without showing anything of Halden first.
    Object* picker = Object::Create("ScenePicker");
    auto* pick = picker->AddComponent<ScenePicker>();
    pick->relojScene = scenes::Clock;
    pick->menuScene = scenes::Menu;
    picker->SetActive(ScenePicker::IncognitoStored());

    // ---- name editor ----
    Object* editor = ui::Panel(canvas, "NameEditor", false);
    editor->AddComponent<Image>()->color = theme::scrim;
    Image* editorCard = ui::Card(editor, "Card", theme::surface);
    ui::PlaceCenter(editorCard->GetObject(), {960, 700});
    Text* ask = ui::Label(editorCard->GetObject(), "Question", "¿Cómo quieres que te llamemos?",
                          {.size = theme::fontHeading, .color = theme::text, .bold = true});
    ui::PlaceTop(ask->GetObject(), 60, {880, 150});
    InputField* nameField = ui::Field(editorCard->GetObject(), "NameField", {.placeholder = "Tu nombre", .characterLimit = 40});
    ui::PlaceTop(nameField->GetObject(), 240, {860, 140});
    nameField->GetComponent<Image>()->color = theme::background;  // a white field would vanish on the white card
    Button* save = ui::Button(editorCard->GetObject(), "Save", "Guardar");
    ui::PlaceBottom(save->GetObject(), 60, {400, theme::buttonHeight}, 210);
    Button* cancel = ui::Button(editorCard->GetObject(), "Cancel", "Cancelar", ui::ButtonStyle::Secondary);
    ui::PlaceBottom(cancel->GetObject(), 60, {400, theme::buttonHeight}, -210);
    auto* setter = editor->AddComponent<NameUserSetter>();
    setter->inputField = nameField;

    // ---- no connection ----
    Object* offline = ui::Panel(canvas, "PanelErrorConection", false);
    offline->AddComponent<Image>()->color = theme::scrim;
    Image* offlineCard = ui::Card(offline, "Card", theme::surface);
    ui::PlaceCenter(offlineCard->GetObject(), {940, 880});
    Image* offlineIcon = ui::Picture(offlineCard->GetObject(), "Icon", Assets::GetSprite("pictures/no_connection"));
    ui::PlaceTop(offlineIcon->GetObject(), 60, {220, 220});
    Text* offlineTitle = ui::Label(offlineCard->GetObject(), "Title", "Sin conexión", {.size = theme::fontHeading, .color = theme::text, .bold = true});
    ui::PlaceTop(offlineTitle->GetObject(), 310, {860, 90});
    Text* offlineText = ui::Label(offlineCard->GetObject(), "Text",
                                  "Halden necesita internet para empezar. Revisa tu conexión; lo seguiremos intentando.",
                                  {.size = theme::fontBody, .color = theme::textMuted});
    ui::PlaceTop(offlineText->GetObject(), 410, {840, 220});
    Button* understood = ui::Button(offlineCard->GetObject(), "Understood", "Entendido");
    ui::PlaceBottom(understood->GetObject(), 60, {600, theme::buttonHeight});

    // ---- development only ----
    Button* deleteData = ui::Button(canvas, "DeleteData", "Borrar datos (desarrollo)", ui::ButtonStyle::Danger);
    ui::PlaceBottom(deleteData->GetObject(), theme::margin, {700, 120});

    BuildSignInPanels(canvas, {registration, login}, signUp);
    // Opening as the clock, the first frames are the clock's night, not Halden's colours and logo.
    if (ScenePicker::IncognitoStored()) ui::Loader(canvas, {.veil = theme::disguise, .branded = false});
    else ui::Loader(canvas);

    // ---- logic ----
    auto* handler = canvas->AddComponent<RegistrationAuthUIHandler>();
    handler->panelRegistration = registration;
    handler->panelLogin = login;
    handler->panelLogged = logged;
    handler->panelSignUp = signUp;
    handler->panelErrorConection = offline;
    handler->textUserName = userName;
    handler->buttonDeleteData = deleteData;
    auto* userPanel = canvas->AddComponent<UserUIHandler>();
    userPanel->parentPanel = logged;
    userPanel->textName = hello;  // the greeting after a sign-up; the name stays below it
    userPanel->imgUser = picture;
    canvas->AddComponent<NotificationsHandler>();

    // ---- wiring ----
    create->onClick.AddListener(registration, [](Object& o) { o.SetActive(true); });
    create->onClick.AddListener(signUp, [](Object& o) { o.SetActive(false); });
    haveAccount->onClick.AddListener(login, [](Object& o) { o.SetActive(true); });
    haveAccount->onClick.AddListener(signUp, [](Object& o) { o.SetActive(false); });
    enter->onClick.AddListener(picker, [](Object& o) {
        if (o.ActiveSelf()) o.GetComponent<ScenePicker>()->Pick();
        else o.SetActive(true);
    });
    // The editor opens on the name in use, also after an edit that was cancelled.
    rename->onClick.AddListener(nameField, [](InputField& f) {
        if (const auto& user = CurrentUserData::CurrentGameUser()) f.SetText(user->userName);
    });
    rename->onClick.AddListener(editor, [](Object& o) { o.SetActive(true); });
    // A name of blanks only would leave the student without a name: it cannot be saved.
    auto nameTyped = [](Button& b, const std::string& text) { b.interactable = !platform::TextUtil::Trim(text).empty(); };
    nameField->onValueChanged.AddListener(save, nameTyped);
    save->onClick.AddListener(setter, &NameUserSetter::SetUserName);
    save->onClick.AddListener(userName, [field = Ref<InputField>(nameField)](Text& t) {
        if (field) t.SetText(field->text());
    });
    save->onClick.AddListener(editor, [](Object& o) { o.SetActive(false); });
    cancel->onClick.AddListener(editor, [](Object& o) { o.SetActive(false); });
    understood->onClick.AddListener(offline, [](Object& o) { o.SetActive(false); });
}

} // namespace halden
