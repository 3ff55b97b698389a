#include "app/scenes/StartScene.h"

#include "accounts/NameUser.h"
#include "accounts/NotificationsHandler.h"
#include "accounts/RegistrationAuthUIHandler.h"
#include "accounts/UserUIHandler.h"
#include "app/Theme.h"
#include "app/scenes/DataNoticePanel.h"
#include "app/scenes/SceneNames.h"
#include "app/scenes/SignInPanels.h"
#include "app/ui/UiKit.h"
#include "avatar/AvatarCustomizingHandler.h"
#include "avatar/AvatarView.h"
#include "core/CurrentUserData.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Assets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/content/Content.h"
#include "platform/text/TextUtil.h"
#include "shell/SceneLoader.h"
#include "shell/ScenePicker.h"

namespace halden {

using namespace engine;
using platform::Content;

namespace {
// The height the avatar takes at the top of the signed-in card.
constexpr float kAvatarRoom = 300;
constexpr float kCardBottom = 60;
} // namespace

void BuildStartScene(Scene&) {
    Object::Create("Main Camera")->tag = "MainCamera";
    Object* canvas = ui::Canvas();
    ui::Background(canvas, theme::background);

    // ---- brand ----
    Object* brand = ui::Column(canvas, "Brand", {.top = 200, .spacing = 10});
    ui::Picture(brand, "Logo", Assets::GetSprite("pictures/logo"), {300, 300});
    ui::Gap(brand, 40);
    ui::Label(brand, "Title", Content::Text("start.brand.name"),
              {.size = theme::fontTitle + 24, .color = theme::primaryDark, .bold = true, .box = {900, 130}});
    ui::Label(brand, "Tagline", Content::Text("start.brand.tagline"),
              {.size = theme::fontBody, .color = theme::textMuted, .box = {theme::contentWidth, 80}});

    // ---- sign-up choice, below the brand (the forms fill panelRegistration and panelLogin) ----
    Object* signUp = ui::AsColumn(ui::Panel(canvas, "PanelSignUp", ui::Visibility::Hidden), {.top = 875});
    Object* registration = ui::Panel(canvas, "PanelRegistration", ui::Visibility::Hidden);
    Object* login = ui::Panel(canvas, "PanelLogin", ui::Visibility::Hidden);
    ui::Label(signUp, "Welcome", Content::Text("start.choice.welcome"),
              {.size = theme::fontHeading, .color = theme::text, .bold = true, .box = {theme::contentWidth, 90}});
    ui::Gap(signUp, theme::sectionSpacing);
    Button* create = ui::Button(signUp, "CreateAccount", Content::Text("start.choice.createAccount"));
    Button* haveAccount = ui::Button(signUp, "HaveAccount", Content::Text("start.choice.haveAccount"), ui::ButtonStyle::Secondary);

    // ---- signed in ----
    Object* logged = ui::Panel(canvas, "PanelLogged", ui::Visibility::Hidden);
    Image* card = ui::Card(logged, "Card", theme::surface);
    ui::PlaceBottom(card->GetObject(), kCardBottom, {920, 760 + kAvatarRoom});
    // The student's avatar at the top of the card; it shows their cloud copy once they are signed in.
    AvatarCustomizingHandler* avatar = AvatarView::Build(card->GetObject(), "Avatar", kAvatarRoom - 40, theme::surface);
    ui::PlaceTop(avatar->GetObject(), 40, {kAvatarRoom - 40, kAvatarRoom - 40});
    // Names may be long (up to 40 characters): both lines shrink to stay in their place.
    Text* hello = ui::Label(card->GetObject(), "Hello", Content::Text("start.logged.hello"),
                            {.size = theme::fontHeading, .color = theme::textMuted, .minSize = theme::fontSmall - 8});
    ui::PlaceTop(hello->GetObject(), kAvatarRoom + 30, {820, 80});
    Text* userName = ui::Label(card->GetObject(), "UserName", "",
                               {.size = theme::fontTitle, .color = theme::text, .bold = true, .minSize = theme::fontSmall});
    ui::PlaceTop(userName->GetObject(), kAvatarRoom + 120, {820, 110});
    Image* picture = ui::Picture(card->GetObject(), "UserPicture", nullptr);
    // Between the name and "Entrar"; shown once a picture (a Google account's) has arrived.
    ui::PlaceTop(picture->GetObject(), kAvatarRoom + 236, {124, 124});
    picture->preserveAspect = true;
    picture->GetObject()->SetActive(false);
    // Between the name and the buttons; a long message shrinks to stay there.
    Text* signInProblem =
        ui::Label(card->GetObject(), "SignInProblem", "", {.size = theme::fontSmall, .color = theme::error, .minSize = theme::fontSmall - 12});
    ui::PlaceTop(signInProblem->GetObject(), kAvatarRoom + 238, {820, 126});
    signInProblem->GetObject()->SetActive(false);
    Button* enter = ui::Button(card->GetObject(), "Enter", Content::Text("start.logged.enter"));
    ui::PlaceBottom(enter->GetObject(), 220, theme::buttonSize);
    Button* rename = ui::Button(card->GetObject(), "Rename", Content::Text("start.logged.rename"), ui::ButtonStyle::Quiet);
    ui::PlaceBottom(rename->GetObject(), 60, theme::buttonSize);

    // The way into the app: showing the picker runs it. In incognito mode it runs at once, so that
    // the app opens as the clock without showing anything of Halden first.
    Object* picker = Object::Create("ScenePicker");
    auto* pick = picker->AddComponent<ScenePicker>();
    pick->relojScene = scenes::Clock;
    pick->menuScene = scenes::Menu;
    picker->SetActive(ScenePicker::IncognitoStored());

    // ---- name editor ----
    Object* editor = ui::Panel(canvas, "NameEditor", ui::Visibility::Hidden);
    editor->AddComponent<Image>()->color = theme::scrim;
    Image* editorCard = ui::Card(editor, "Card", theme::surface);
    ui::PlaceCenter(editorCard->GetObject(), {960, 700});
    Text* ask = ui::Label(editorCard->GetObject(), "Question", Content::Text("start.nameEditor.question"),
                          {.size = theme::fontHeading, .color = theme::text, .bold = true});
    ui::PlaceTop(ask->GetObject(), 60, {880, 150});
    InputField* nameField = ui::Field(editorCard->GetObject(), "NameField",
                                      {.placeholder = Content::Text("start.nameEditor.placeholder"), .characterLimit = 40});
    ui::PlaceTop(nameField->GetObject(), 240, theme::fieldSize);
    nameField->GetComponent<Image>()->color = theme::background;  // a white field would vanish on the white card
    Button* save = ui::Button(editorCard->GetObject(), "Save", Content::Text("start.nameEditor.save"));
    ui::PlaceBottom(save->GetObject(), 60, {400, theme::buttonHeight}, 210);
    Button* cancel = ui::Button(editorCard->GetObject(), "Cancel", Content::Text("start.nameEditor.cancel"), ui::ButtonStyle::Secondary);
    ui::PlaceBottom(cancel->GetObject(), 60, {400, theme::buttonHeight}, -210);
    Text* nameProblem =
        ui::Label(editorCard->GetObject(), "Problem", "", {.size = theme::fontSmall, .color = theme::error, .minSize = theme::fontSmall - 12});
    ui::PlaceTop(nameProblem->GetObject(), 390, {880, 110});
    auto* setter = editor->AddComponent<NameUserSetter>();
    setter->inputField = nameField;
    setter->buttonSave = save;
    setter->errorText = nameProblem;

    // ---- no connection ----
    Object* offline = ui::Panel(canvas, "PanelErrorConection", ui::Visibility::Hidden);
    offline->AddComponent<Image>()->color = theme::scrim;
    Image* offlineCard = ui::Card(offline, "Card", theme::surface);
    ui::PlaceCenter(offlineCard->GetObject(), {theme::dialogWidth, 880});
    Image* offlineIcon = ui::Picture(offlineCard->GetObject(), "Icon", Assets::GetSprite("pictures/no_connection"));
    ui::PlaceTop(offlineIcon->GetObject(), 60, {220, 220});
    Text* offlineTitle = ui::Label(offlineCard->GetObject(), "Title", Content::Text("start.offline.title"),
                                   {.size = theme::fontHeading, .color = theme::text, .bold = true});
    ui::PlaceTop(offlineTitle->GetObject(), 310, {860, 90});
    Text* offlineText = ui::Label(offlineCard->GetObject(), "Text",
                                  Content::Text("start.offline.text"),
                                  {.size = theme::fontBody, .color = theme::textMuted});
    ui::PlaceTop(offlineText->GetObject(), 410, {840, 220});
    Button* understood = ui::Button(offlineCard->GetObject(), "Understood", Content::Text("common.understood"));
    ui::PlaceBottom(understood->GetObject(), 60, theme::dialogButtonSize);

    // ---- development only ----
    Button* deleteData = ui::Button(canvas, "DeleteData", Content::Text("start.deleteData"), ui::ButtonStyle::Danger);
    ui::PlaceBottom(deleteData->GetObject(), theme::margin, {700, 120});

    BuildSignInPanels(canvas, {registration, login}, signUp);
    BuildDataNoticePanel(canvas);
    // Opening as the clock, the first frames are the clock's night, not Halden's colours and logo.
    // Opening as the clock, the app makes no sound either.
    if (ScenePicker::IncognitoStored()) {
        ui::Loader(canvas, {.veil = theme::disguise, .branded = false});
    } else {
        ui::Sounds(canvas, false);
        ui::Loader(canvas);
    }

    // ---- logic ----
    auto* handler = canvas->AddComponent<RegistrationAuthUIHandler>();
    handler->panelRegistration = registration;
    handler->panelLogin = login;
    handler->panelLogged = logged;
    handler->panelSignUp = signUp;
    handler->panelErrorConection = offline;
    handler->textUserName = userName;
    handler->buttonDeleteData = deleteData;
    handler->textSignInProblem = signInProblem;
    handler->avatarUser = avatar->GetObject();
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
    // The card and the editor follow once the name is saved; a name that could not be saved keeps
    // the editor open with its message.
    setter->onNameSaved.AddListener(userName, [](Text& t, const std::string& name) { t.SetText(name); });
    setter->onNameSaved.AddListener(editor, [](Object& o, const std::string&) { o.SetActive(false); });
    rename->onClick.AddListener(nameProblem, [](Text& t) { t.SetText(""); });
    cancel->onClick.AddListener(editor, [](Object& o) { o.SetActive(false); });
    understood->onClick.AddListener(offline, [](Object& o) { o.SetActive(false); });
    // The back key closes these before it leaves the scene.
    ui::ClosesWithBack(editor, cancel);
    ui::ClosesWithBack(offline, understood);
}

} // namespace halden
