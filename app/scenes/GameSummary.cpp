/*
 * Builds the two end screens of a game from one template and hands them to a SummaryController.
 * The entry function makes a holder panel, has the local helper build a success and a time-out
 * screen under it, both hidden, and stores them as Refs on the controller it returns. From either
 * screen the player leaves through SceneLoader, to the game's scene again or to the menu.
 */
#include "app/scenes/GameSummary.h"

#include "app/Theme.h"
#include "app/scenes/SceneNames.h"
#include "app/ui/UiKit.h"
#include "engine/render/Assets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "moods/SummaryController.h"
#include "platform/content/Content.h"
#include "shell/SceneLoader.h"

namespace halden {

using namespace engine;
using platform::Content;

namespace {

// No separator is put between keys and part, so keys must bring its own trailing dot: "memory."
// with "success" looks up "memory.success.title". The retry label leaves part out, so both screens
// share "memory.again".
Object* Screen(Object* canvas, const std::string& name, const std::string& keys, const std::string& part, const char* emoji,
               const std::string& scene) {
    Object* screen = ui::Panel(canvas, name, ui::Visibility::Hidden);
    screen->AddComponent<Image>()->color = theme::scrim;
    Image* card = ui::Card(screen, "Card", theme::surface, {theme::dialogWidth, 1100});
    ui::PlaceCenter(card->GetObject(), {theme::dialogWidth, 1100});
    Object* column = ui::AsColumn(card->GetObject(), {.top = theme::cardPadding, .spacing = 30});
    ui::Picture(column, "Icon", Assets::Emoji(emoji), {220, 220});
    ui::Label(column, "Title", Content::Text(keys + part + ".title"),
              {.size = theme::fontHeading, .color = theme::primaryDark, .bold = true, .minSize = theme::fontBody, .box = {820, 100}});
    ui::Label(column, "Text", Content::Text(keys + part + ".text"),
              {.size = theme::fontSmall, .color = theme::text, .alignment = TextAnchor::UpperCenter, .minSize = 28, .box = {820, 300}});
    Button* again = ui::Button(column, "Again", Content::Text(keys + "again"), ui::ButtonStyle::Primary, theme::dialogButtonSize);
    // The scene name is captured by value because the reference parameter is gone by the time of a
    // click. Without a SceneLoader instance the click does nothing.
    again->onClick.AddListener(screen, [scene](Object&) {
        if (SceneLoader* l = SceneLoader::Instance()) l->LoadSceneWithFade(scene);
    });
    Button* back = ui::Button(column, "Back", Content::Text("common.back"), ui::ButtonStyle::Quiet, theme::dialogButtonSize);
    back->onClick.AddListener(screen, [](Object&) {
        if (SceneLoader* l = SceneLoader::Instance()) l->LoadSceneWithFade(scenes::Menu);
    });
    return screen;
}

} // namespace

SummaryController* GameSummary(Object* canvas, const std::string& keys, const std::string& scene) {
    Object* holder = ui::Panel(canvas, "Summary");
    auto* summary = holder->AddComponent<SummaryController>();
    summary->sucesfullyScreen = Ref<Object>(Screen(holder, "Success", keys, "success", "🌟", scene));
    summary->timeOutScreen = Ref<Object>(Screen(holder, "TimeOut", keys, "timeOut", "⏰", scene));
    return summary;
}

} // namespace halden
