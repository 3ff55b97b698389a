/*
 * Builds a hidden panel of help options and, separately, the icon button that opens it. The panel
 * must be built first, since the button takes it as its click target. Call buttons carry a
 * URLOpener and share one message label for errors, while the other two buttons load the contacts
 * scene or hide the panel.
 */
#include "app/scenes/HelpLinesPanel.h"

#include "app/Theme.h"
#include "app/scenes/SceneNames.h"
#include "app/ui/UiKit.h"
#include "contacts/URLOpener.h"
#include "core/Constants.h"
#include "engine/render/Assets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/content/Content.h"
#include "shell/BackClosable.h"
#include "shell/SceneLoader.h"

namespace halden {

using namespace engine;
using platform::Content;

namespace {

void Line(Object* column, const std::string& name, const std::string& label, const std::string& number, Text* error) {
    Button* b = ui::Button(column, name, label, ui::ButtonStyle::Danger, {860, theme::buttonHeight});
    auto* opener = b->GetObject()->AddComponent<URLOpener>();
    // The number is appended to Constants::Tel as it stands, so it must be given in dialable form.
    opener->url = Constants::Tel + number;
    opener->textError = Ref<Text>(error);
}

} // namespace

// The file argument comes without a trailing dot, because ".help." is added here: "comics" reads
// "comics.help.title". Any file passed in needs the same set of help texts.
Object* BuildHelpLinesPanel(Object* canvas, const std::string& file) {
    const std::string key = file + ".help.";
    Object* help = ui::AsColumn(ui::Panel(canvas, "HelpLines", ui::Visibility::Hidden), {.top = 240});
    help->AddComponent<Image>()->color = theme::background;
    ui::Picture(help, "Picture", Assets::Emoji("🤝"), {220, 220});
    ui::Label(help, "Title", Content::Text(key + "title"),
              {.size = theme::fontTitle, .color = theme::primaryDark, .bold = true, .minSize = theme::fontHeading, .box = {theme::contentWidth, 110}});
    ui::Label(help, "Text", Content::Text(key + "text"),
              {.size = theme::fontBody, .color = theme::text, .alignment = TextAnchor::UpperCenter, .box = {theme::contentWidth, 180}});
    // Created empty and ahead of the call buttons, because Line needs the pointer; this also puts
    // it above them in the column.
    Text* error = ui::Label(help, "Message", "", {.size = theme::fontSmall, .color = theme::error, .box = {theme::contentWidth, 70}});
    // The numbers are fixed in code while their labels come from content, so a change to either
    // must be matched in the other.
    Line(help, "Line123", Content::Text(key + "emergency"), "123", error);
    Line(help, "Line192", Content::Text(key + "mentalHealth"), "192", error);
    Button* contacts = ui::Button(help, "Contacts", Content::Text(key + "contacts"), ui::ButtonStyle::Primary, {860, theme::buttonHeight});
    Button* close = ui::Button(help, "Close", Content::Text(key + "close"), ui::ButtonStyle::Quiet, {860, theme::buttonHeight});
    help->AddComponent<BackClosable>();
    contacts->onClick.AddListener(help, [](Object&) {
        if (SceneLoader* l = SceneLoader::Instance()) l->LoadSceneWithFade(scenes::Contacts);
    });
    close->onClick.AddListener(help, [](Object& o) { o.SetActive(false); });
    return help;
}

void HelpLinesButton(Object* parent, Object* helpPanel) {
    Button* open = ui::IconButton(parent, "Help", Assets::Emoji("🤝"), theme::surface);
    // Anchored to the top right corner; the negative offsets move the icon inwards by one margin
    // on both axes.
    ui::Place(open->GetObject(), {1, 1}, {1, 1}, {-theme::margin, -theme::margin}, theme::iconButtonSize);
    open->onClick.AddListener(helpPanel, [](Object& o) { o.SetActive(true); });
}

} // namespace halden
