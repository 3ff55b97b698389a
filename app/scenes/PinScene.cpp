/*
 * Lays out the PIN screen as two full panels on one canvas, the entry form and an explanation that
 * starts hidden, and hands their widgets to a PinCreator on the form. Presses of the submit button
 * go to PinCreator::UpdatePins; the code here supplies only texts, popup and digit count, and
 * stores no PIN itself. One shared action leads to the menu, both from the explanation's button
 * and from the back button. Canvas children are created from back to front, so moving a block
 * changes what covers what.
 */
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
#include "platform/content/Content.h"
#include "shell/ButtonBack.h"
#include "shell/SceneLoader.h"

namespace halden {

using namespace engine;
using platform::Content;

void BuildPinScene(Scene&) {
    Object::Create("Main Camera")->tag = "MainCamera";
    Object* canvas = ui::Canvas();
    ui::Background(canvas, theme::background);

    Object* creatorPanel = ui::AsColumn(ui::Panel(canvas, "Creator"), {.top = 280});
    ui::Picture(creatorPanel, "Icon", Assets::Emoji("🔒"), {220, 220});
    ui::Gap(creatorPanel, theme::sectionSpacing);
    ui::Label(creatorPanel, "Title", Content::Text("pin.title"),
              {.size = theme::fontTitle, .color = theme::primaryDark, .bold = true, .box = {theme::contentWidth, 120}});
    // Left empty here: PinCreator receives this label together with the two prompts, pin.write and
    // pin.confirm.
    Text* instructions = ui::Label(creatorPanel, "Instructions", "", {.size = theme::fontBody, .color = theme::text, .box = {900, 160}});
    InputField* field = ui::Field(creatorPanel, "Pin",
                                  {.placeholder = Content::Text("common.pinPlaceholder"), .contentType = InputField::ContentType::Pin,
                                   .characterLimit = 4, .alignment = TextAnchor::MiddleCenter, .size = {600, 150}});
    ui::Label(creatorPanel, "Hint", Content::Text("pin.hint"), {.size = theme::fontSmall, .color = theme::textMuted, .box = {880, 130}});
    ui::Gap(creatorPanel, theme::sectionSpacing);
    Button* submit = ui::Button(creatorPanel, "Submit", Content::Text("pin.submit"));

    // Shown after the PIN is saved and the popup accepted.
    Object* explanation = ui::AsColumn(ui::Panel(canvas, "IncognitoExplanation", ui::Visibility::Hidden), {.top = 300});
    // The form underneath is not hidden by this code, so the explanation needs a background of its
    // own to cover it.
    explanation->AddComponent<Image>()->color = theme::background;
    ui::Picture(explanation, "Icon", Assets::Emoji("🕶️"), {260, 260});
    ui::Gap(explanation, theme::sectionSpacing);
    ui::Label(explanation, "Title", Content::Text("pin.explanation.title"),
              {.size = theme::fontTitle, .color = theme::primaryDark, .bold = true, .box = {theme::contentWidth, 120}});
    ui::Gap(explanation, 40);
    ui::Label(explanation, "Text", Content::Text("pin.explanation.text"), {.size = theme::fontBody, .color = theme::text, .box = {900, 400}});
    ui::Gap(explanation, theme::sectionSpacing);
    Button* toMenu = ui::Button(explanation, "ToMenu", Content::Text("pin.explanation.toMenu"));

    // The popup comes after the back button, so that its dimmed screen covers the button as well.
    Button* back = ui::BackButton(canvas);
    SubmitPopup* popup = ui::Popup(canvas, "Popup", Content::Text("pin.saved"), Content::Text("pin.notMatching"));
    ui::Sounds(canvas, false);
    ui::Loader(canvas);

    auto* creator = creatorPanel->AddComponent<PinCreator>();
    creator->inpPin = field;
    creator->instructionIncognito = explanation;
    creator->txtInstructionsPin = instructions;
    creator->btnSubmitPin = submit;
    // Keep this equal to the field's characterLimit: a field that takes 4 characters could not
    // hold a PIN of 5 digits.
    creator->numbersOnPin = 4;
    creator->writePin = Content::Text("pin.write");
    creator->confirmPin = Content::Text("pin.confirm");
    creator->popup = popup;

    submit->onClick.AddListener(creator, &PinCreator::UpdatePins);
    // The loader is looked up at the moment of the press, and without one the press does nothing.
    // The action captures nothing, so both buttons can use it.
    auto toMenuAction = [](Object&) {
        if (SceneLoader* l = SceneLoader::Instance()) l->LoadSceneWithFade(scenes::Menu);
    };
    toMenu->onClick.AddListener(canvas, toMenuAction);
    ui::ClosesWithBack(explanation, toMenu);
    // The back button returns to the menu.
    auto* backStack = back->GetComponent<ButtonBack>();
    Event<> goMenu;
    // The listener is added before the event goes into eventsBack, so the stored entry already
    // carries it.
    goMenu.AddListener(canvas, toMenuAction);
    backStack->eventsBack.emplace_back(goMenu);
}

} // namespace halden
