/*
 * Builds the activities panel from a fixed table: one entry becomes one row button, and a tap
 * fades to the entry's scene. The rows come from the table alone, so a new activity needs an entry
 * there, its content keys and a scene. Closing hides the panel and does not destroy it, so the
 * rows are still there when it is shown again.
 */
#include "app/scenes/ActivityPanel.h"

#include "app/Theme.h"
#include "app/scenes/SceneNames.h"
#include "app/ui/UiKit.h"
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

constexpr Vector2 kRowSize{theme::contentWidth, 200};

void Row(Object* list, Object* panel, const ActivityEntry& entry) {
    Button* row = ui::Button(list, entry.name, "", ui::ButtonStyle::Secondary, kRowSize);
    Object* o = row->GetObject();
    // The button is made with an empty label, switched off here because the row brings its own
    // title and description; the check covers a button without one.
    if (Object* label = o->FindChild("Label")) label->SetActive(false);
    Image* icon = ui::Picture(o, "Icon", Assets::Emoji(entry.emoji));
    ui::Place(icon->GetObject(), {0, 0.5f}, {0, 0.5f}, {36, 0}, {120, 120});
    Text* title = ui::Label(o, "Title", Content::Text(entry.titleKey),
                            {.size = theme::fontBody, .color = theme::text, .bold = true, .alignment = TextAnchor::MiddleLeft,
                             .minSize = theme::fontSmall});
    // The texts start at 190, right of the icon, which ends at 36 + 120 = 156, and the width
    // leaves 40 free at the right (190 + 40 = 230). The title runs from 20 to 96 below the top,
    // where the description begins and goes on to 188 of the row's 200.
    ui::Place(title->GetObject(), {0, 1}, {0, 1}, {190, -20}, {kRowSize.x - 230, 76});
    Text* text = ui::Label(o, "Text", Content::Text(entry.textKey),
                           {.size = theme::fontSmall - 4, .color = theme::textMuted, .alignment = TextAnchor::UpperLeft});
    ui::Place(text->GetObject(), {0, 1}, {0, 1}, {190, -96}, {kRowSize.x - 230, 92});
    // Copies the scene pointer out of the entry. With no SceneLoader present a tap does nothing.
    row->onClick.AddListener(panel, [scene = entry.scene](Object&) {
        if (SceneLoader* l = SceneLoader::Instance()) l->LoadSceneWithFade(scene);
    });
}

} // namespace

const std::vector<ActivityEntry>& Activities() {
    // Each section adds its way in here.
    static const std::vector<ActivityEntry> list = {
        {"Conocerte", "💬", "chat.activities.meet.title", "chat.activities.meet.text", scenes::Meet},
        {"Avatar", "🧑‍🎨", "avatar.activity.title", "avatar.activity.text", scenes::Avatar},
        {"Agotamiento", "🔋", "chat.activities.section.title", "chat.activities.section.text", scenes::Exhaustion},
        {"Tips", "💡", "moods.tips.activityTitle", "moods.tips.activityText", scenes::Tips},
        {"Painting", "🎨", "painting.activity.title", "painting.activity.text", scenes::Painting},
        {"Umbrella", "☂️", "umbrella.activity.title", "umbrella.activity.text", scenes::Umbrella},
        {"Runner", "🏃", "runner.activity.title", "runner.activity.text", scenes::Runner},
        {"Restaurant", "🥟", "restaurant.panelTitle", "restaurant.panelDescription", scenes::Restaurant},
        {"Roulette", "🎡", "roulette.panelTitle", "roulette.panelDescription", scenes::Roulette},
    };
    // Built on the first call and kept for the rest of the run, so callers may hold on to the
    // reference.
    return list;
}

void BuildActivityPanel(Object* panel) {
    panel->AddComponent<Image>()->color = theme::background;
    Object* head = ui::Column(panel, "Head", {.top = 220});
    ui::Label(head, "Title", Content::Text("menu.activities.title"),
              {.size = theme::fontTitle, .color = theme::primaryDark, .bold = true, .box = {theme::contentWidth, 110}});
    ui::Label(head, "Intro", Content::Text("menu.activities.intro"),
              {.size = theme::fontBody, .color = theme::textMuted, .alignment = TextAnchor::UpperCenter, .box = {theme::contentWidth, 150}});
    Object* list = ui::ScrollColumn(panel, "List", 220, 520, {.top = 12});
    for (const ActivityEntry& entry : Activities()) Row(list, panel, entry);
    Button* close = ui::Button(panel, "Close", Content::Text("common.back"), ui::ButtonStyle::Quiet);
    ui::PlaceBottom(close->GetObject(), 60, theme::buttonSize);
    // The listener receives the panel itself as o.
    close->onClick.AddListener(panel, [](Object& o) { o.SetActive(false); });
    panel->AddComponent<BackClosable>();
}

} // namespace halden
