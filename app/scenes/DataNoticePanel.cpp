/*
 * Builds a dialog over a dimmed screen about stored files that were set aside. The list of files
 * not yet told about decides the wording, the icon and, at the end, whether the panel is shown at
 * all. Pressing the button marks the files as told and hides the panel.
 */
#include "app/scenes/DataNoticePanel.h"

#include "app/Theme.h"
#include "app/ui/UiKit.h"
#include "engine/render/Assets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/content/Content.h"
#include "platform/system/SetAsideFiles.h"
#include "shell/ScenePicker.h"

#include <algorithm>

namespace halden {

using namespace engine;
using platform::Content;

Object* BuildDataNoticePanel(Object* canvas) {
    const auto untold = platform::SetAsideFiles::Untold();
    // One notice for everything set aside; it says "restored" only when every file was.
    const bool allRestored = std::all_of(untold.begin(), untold.end(), [](const auto& f) { return f.restoredFromCopy; });
    // One file that was not restored is enough for the "lost" wording, even if two others were. An
    // empty list counts as all restored, which does not matter because the panel then stays
    // hidden.
    const std::string kind = allRestored ? "storage.setAside.restored" : "storage.setAside.lost";

    Object* panel = ui::Panel(canvas, "PanelDataNotice", ui::Visibility::Hidden);
    panel->AddComponent<Image>()->color = theme::scrim;
    Image* card = ui::Card(panel, "Card", theme::surface);
    ui::PlaceCenter(card->GetObject(), {theme::dialogWidth, 1020});
    Image* icon = ui::Picture(card->GetObject(), "Icon", Assets::Emoji(allRestored ? "🛟" : "🗂️"));
    ui::PlaceTop(icon->GetObject(), 60, {200, 200});
    Text* title = ui::Label(card->GetObject(), "Title", Content::Text(kind + ".title"),
                            {.size = theme::fontHeading, .color = theme::text, .bold = true});
    ui::PlaceTop(title->GetObject(), 300, {860, 90});
    Text* text = ui::Label(card->GetObject(), "Text", Content::Text(kind + ".text"),
                           {.size = theme::fontBody, .color = theme::textMuted});
    ui::PlaceTop(text->GetObject(), 410, {840, 360});
    Button* understood = ui::Button(card->GetObject(), "Understood", Content::Text("common.understood"));
    ui::PlaceBottom(understood->GetObject(), 60, theme::dialogButtonSize);
    // Told is recorded on this press, not when the panel appears, so merely showing the notice
    // does not use it up.
    understood->onClick.AddListener(panel, [](Object& o) {
        platform::SetAsideFiles::MarkTold();
        o.SetActive(false);
    });

    // Disguised, the app stays the clock: the notice waits for a start that is not.
    panel->SetActive(!untold.empty() && !ScenePicker::IncognitoStored());
    return panel;
}

} // namespace halden
