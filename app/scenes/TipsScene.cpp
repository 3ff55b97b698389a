/*
 * Lays out the tips screen from top to bottom: a fixed heading, a scrolling column and a button
 * pinned to the foot of the canvas. Words and icons come from the content store by key, and the
 * tips follow the order of a content list, so a tip is added or moved in the content and not here.
 * The last card of the column gathers the helplines, which share one error label. Listeners are
 * attached while building, and after that the screen is driven by its buttons and their
 * components.
 */
#include "app/scenes/TipsScene.h"

#include "app/Theme.h"
#include "app/scenes/SceneNames.h"
#include "app/ui/UiKit.h"
#include "contacts/URLOpener.h"
#include "core/Constants.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Assets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "moods/TipsToDoMenu.h"
#include "platform/content/Content.h"
#include "shell/ButtonBack.h"
#include "shell/SceneLoader.h"

namespace halden {

using namespace engine;
using platform::Content;

namespace {

// The height is the same for each tip however long its text is; the width also sets how wide the
// title and the text in Tip may be.
constexpr Vector2 kTipCard{theme::contentWidth, 300};

// One tip: its picture on the left, its name and its text beside it.
void Tip(Object* list, const std::string& id) {
    // An id of "sleep" would read "moods.tips.items.sleep.icon", then ".title" and ".text" under
    // the same prefix, so an entry in the order list needs these three keys.
    const std::string key = "moods.tips.items." + id + ".";
    Image* card = ui::Card(list, "Tip " + id, theme::surface, kTipCard);
    Image* icon = ui::Picture(card->GetObject(), "Icon", Assets::Emoji(Content::Text(key + "icon")));
    ui::Place(icon->GetObject(), {0, 0.5f}, {0, 0.5f}, {36, 0}, {120, 120});
    icon->preserveAspect = true;
    Text* title = ui::Label(card->GetObject(), "Title", Content::Text(key + "title"),
                            {.size = theme::fontBody - 4, .color = theme::primaryDark, .bold = true, .alignment = TextAnchor::MiddleLeft,
                             .minSize = theme::fontSmall - 6});
    // The picture ends at 36 + 120 = 156, so a left edge of 190 leaves a gap of 34, and a width of
    // kTipCard.x - 220 leaves 30 free on the right.
    ui::Place(title->GetObject(), {0, 1}, {0, 1}, {190, -18}, {kTipCard.x - 220, 70});
    Text* text = ui::Label(card->GetObject(), "Text", Content::Text(key + "text"),
                           {.size = theme::fontSmall - 6, .color = theme::text, .alignment = TextAnchor::UpperLeft, .minSize = 22});
    // The title takes 18 to 88 from the top and this text 92 to 282, which leaves 18 of the card's
    // 300 below it.
    ui::Place(text->GetObject(), {0, 1}, {0, 1}, {190, -92}, {kTipCard.x - 220, 190});
}

// A helpline: a button that hands its number to the phone's dialler; `error` says so when the
// phone cannot dial.
void Helpline(Object* parent, const std::string& name, const std::string& label, const std::string& number, Text* error) {
    Button* b = ui::Button(parent, name, label, ui::ButtonStyle::Danger, {880, theme::buttonHeight});
    // Relies on ui::Button naming its caption "Label". The largest size is the size the caption
    // already has, so a long helpline name can only shrink, never grow beyond the other buttons.
    if (Text* t = b->GetObject()->FindChild("Label")->GetComponent<Text>()) {
        t->resizeTextForBestFit = true;
        t->resizeTextMinSize = theme::fontSmall - 6;
        t->resizeTextMaxSize = t->fontSize;
    }
    auto* opener = b->GetObject()->AddComponent<URLOpener>();
    opener->url = Constants::Tel + number;
    opener->textError = Ref<Text>(error);
}

} // namespace

void BuildTipsScene(Scene&) {
    Object::Create("Main Camera")->tag = "MainCamera";
    Object* canvas = ui::Canvas();
    ui::Background(canvas, theme::background);

    Object* head = ui::Column(canvas, "Head", {.top = 200});
    ui::Label(head, "Title", Content::Text("moods.tips.title"),
              {.size = theme::fontTitle, .color = theme::primaryDark, .bold = true, .minSize = theme::fontHeading, .box = {theme::contentWidth, 110}});
    ui::Label(head, "Intro", Content::Text("moods.tips.intro"),
              {.size = theme::fontSmall, .color = theme::textMuted, .box = {theme::contentWidth, 110}});

    // ---- the tips, then the helplines ----
    Object* list = ui::ScrollColumn(canvas, "List", 250, 470, {.top = 12, .spacing = 20});
    for (const std::string& id : Content::List("moods.tips.order")) Tip(list, id);
    // The height is fixed and does not follow the contents. The top inset, the three labels and
    // six gaps of 20 take 40 + 80 + 180 + 60 + 120 = 480, which leaves 640 for the four buttons;
    // another helpline needs a taller card.
    Image* help = ui::Card(list, "Help", Color::Lerp(theme::surface, theme::error, 0.08f), {theme::contentWidth, 1120});
    Object* helpColumn = ui::AsColumn(help->GetObject(), {.top = 40, .spacing = 20});
    ui::Label(helpColumn, "Title", Content::Text("moods.tips.help.title"),
              {.size = theme::fontHeading - 8, .color = theme::text, .bold = true, .minSize = theme::fontSmall, .box = {880, 80}});
    ui::Label(helpColumn, "Text", Content::Text("moods.tips.help.text"), {.size = theme::fontSmall - 4, .color = theme::text, .box = {880, 180}});
    // Starts empty but keeps its 60 of height, and has to exist before the helplines because each
    // one is given a reference to it.
    Text* error = ui::Label(helpColumn, "Error", "", {.size = theme::fontSmall - 4, .color = theme::error, .bold = true, .box = {880, 60}});
    Helpline(helpColumn, "Emergency", Content::Text("moods.tips.help.emergency"), "123", error);
    Helpline(helpColumn, "MentalHealth", Content::Text("moods.tips.help.mentalHealth"), "192", error);
    Helpline(helpColumn, "Bogota", Content::Text("moods.tips.help.bogota"), "106", error);
    Button* contacts = ui::Button(helpColumn, "Contacts", Content::Text("moods.tips.help.contacts"), ui::ButtonStyle::Secondary, {880, theme::buttonHeight});
    // A bit of the screen's background under the last card.
    ui::Gap(list, 40);

    // ---- the way to the self-assessments ----
    Button* tests = ui::Button(canvas, "Tests", Content::Text("moods.tips.tests"));
    ui::PlaceBottom(tests->GetObject(), 70, theme::buttonSize);
    // The component sits on the button's own object and is the target of its click.
    auto* shortcut = tests->GetObject()->AddComponent<TipsToDoMenu>();
    tests->onClick.AddListener(shortcut, &TipsToDoMenu::LoadSceneAndEnableTestsPanel);

    Button* back = ui::BackButton(canvas);
    ui::Loader(canvas);
    ui::LeadsBackTo(back, scenes::Menu);
    // The loader is looked up at the moment of the click, not while building; without one the
    // click does nothing.
    contacts->onClick.AddListener(canvas, [](Object&) {
        if (SceneLoader* l = SceneLoader::Instance()) l->LoadSceneWithFade(scenes::Contacts);
    });
}

} // namespace halden
