#include "app/scenes/PinScene.h"

#include "accounts/PinCreator.h"
#include "app/Theme.h"
#include "app/scenes/SceneNames.h"
#include "app/ui/UiKit.h"
#include "assessment/SubmitPopup.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Assets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/ButtonBack.h"
#include "shell/SceneLoader.h"

namespace halden {

using namespace engine;

void BuildPinScene(Scene&) {
    Object::Create("Main Camera")->tag = "MainCamera";
    Object* canvas = ui::Canvas();
    ui::Background(canvas, theme::background);

    Object* creatorPanel = ui::Panel(canvas, "Creator");
    Image* lock = ui::Picture(creatorPanel, "Icon", Assets::Emoji("🔒"));
    ui::PlaceTop(lock->GetObject(), 280, {220, 220});
    Text* title = ui::Label(creatorPanel, "Title", "Crea tu PIN", {.size = theme::fontTitle, .color = theme::primaryDark, .bold = true});
    ui::PlaceTop(title->GetObject(), 560, {960, 120});
    Text* instructions = ui::Label(creatorPanel, "Instructions", "", {.size = theme::fontBody, .color = theme::text});
    ui::PlaceTop(instructions->GetObject(), 700, {900, 160});
    InputField* field = ui::Field(creatorPanel, "Pin",
                                  {.placeholder = "••••", .contentType = InputField::ContentType::Pin, .characterLimit = 4,
                                   .alignment = TextAnchor::MiddleCenter});
    ui::PlaceTop(field->GetObject(), 900, {600, 150});
    Text* hint = ui::Label(creatorPanel, "Hint", "Solo tú lo sabrás. Lo necesitarás para entrar en modo incógnito.",
                           {.size = theme::fontSmall, .color = theme::textMuted});
    ui::PlaceTop(hint->GetObject(), 1080, {880, 130});
    Button* submit = ui::Button(creatorPanel, "Submit", "Continuar");
    ui::PlaceBottom(submit->GetObject(), 260, {760, theme::buttonHeight});

    // Shown after the PIN is saved and the popup accepted.
    Object* explanation = ui::Panel(canvas, "IncognitoExplanation", false);
    explanation->AddComponent<Image>()->color = theme::background;
    Image* glasses = ui::Picture(explanation, "Icon", Assets::Emoji("🕶️"));
    ui::PlaceTop(glasses->GetObject(), 300, {260, 260});
    Text* exTitle = ui::Label(explanation, "Title", "Modo incógnito", {.size = theme::fontTitle, .color = theme::primaryDark, .bold = true});
    ui::PlaceTop(exTitle->GetObject(), 620, {960, 120});
    Text* exText = ui::Label(explanation, "Text",
                             "Con tu PIN puedes esconder Halden. Toca las gafas en el menú y, la próxima vez que abras la "
                             "aplicación, verás un reloj. Toca el reloj y escribe tu PIN para volver a entrar.",
                             {.size = theme::fontBody, .color = theme::text});
    ui::PlaceTop(exText->GetObject(), 780, {900, 520});
    Button* toMenu = ui::Button(explanation, "ToMenu", "Volver al menú");
    ui::PlaceBottom(toMenu->GetObject(), 260, {760, theme::buttonHeight});

    // The popup comes after the back button, so that its dimmed screen covers the button as well.
    Button* back = ui::BackButton(canvas);
    SubmitPopup* popup = ui::Popup(canvas, "Popup", "¡Tu PIN quedó guardado!", "Los PIN no coinciden. Vuelve a intentarlo.");
    ui::Loader(canvas);

    auto* creator = creatorPanel->AddComponent<PinCreator>();
    creator->inpPin = field;
    creator->instructionIncognito = explanation;
    creator->txtInstructionsPin = instructions;
    creator->btnSubmitPin = submit;
    creator->numbersOnPin = 4;
    creator->writePin = "Escribe un PIN de 4 números";
    creator->confirmPin = "Escríbelo otra vez para confirmarlo";
    creator->popup = popup;

    submit->onClick.AddListener(creator, &PinCreator::UpdatePins);
    auto toMenuAction = [](Object&) {
        if (SceneLoader* l = SceneLoader::Instance()) l->LoadSceneWithFade(scenes::Menu);
    };
    toMenu->onClick.AddListener(canvas, toMenuAction);
    ui::ClosesWithBack(explanation, toMenu);
    // The back button returns to the menu.
    auto* backStack = back->GetComponent<ButtonBack>();
    Event<> goMenu;
    goMenu.AddListener(canvas, toMenuAction);
    backStack->eventsBack.emplace_back(goMenu);
}

} // namespace halden
