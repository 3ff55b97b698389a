/*
 * Brings list items, the colour panel and swatches in line with the avatar through a dirty flag.
 * The avatar's change event and ShowPart only set the flag; LateUpdate clears it and runs Mark, so
 * several changes before it cost one pass. The flag starts set, which gives a first marking
 * without any change.
 */
#include "avatar/AvatarSelectionMarks.h"

#include "avatar/AvatarAcessoryCollection.h"
#include "avatar/AvatarColor.h"
#include "avatar/AvatarCustomizingHandler.h"
#include "avatar/AvatarElementSetter.h"
#include "avatar/ColorAvatarElementSetter.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "shell/BasePageIndicator.h"

namespace halden {

void AvatarSelectionMarks::Start() {
    if (AvatarCustomizingHandler* avatar = AvatarCustomizingHandler::Instance())
        listening_ = avatar->onAvatarChanged.Connect([this] { dirty_ = true; });
}

void AvatarSelectionMarks::ShowPart(TypeAvatarElement part) {
    part_ = part;
    dirty_ = true;
}

void AvatarSelectionMarks::LateUpdate() {
    if (!dirty_) return;
    // Cleared before marking, so a change raised during Mark is kept for the next pass.
    dirty_ = false;
    Mark();
}

void AvatarSelectionMarks::Mark() {
    AvatarCustomizingHandler* avatar = AvatarCustomizingHandler::Instance();
    if (!avatar) return;
    AvatarElementPtr wornHere;
    for (auto& ref : items) {
        AvatarElementSetter* item = ref.Get();
        if (!item || !item->avatarInfo) continue;
        const bool worn = item->avatarInfo->TypeElement() != TypeAvatarElement::DeleteAcessories && avatar->IsWorn(*item->avatarInfo);
        item->ShowAsWorn(worn);
        if (worn && part_ && item->avatarInfo->TypeElement() == *part_) wornHere = item->avatarInfo;
    }
    if (AvatarAcessoryCollection* panel = accessoryPanel.Get()) {
        // The order matters: ShowColorsOf runs only for an accessory part with a worn element, and
        // its answer decides whether the panel shows.
        const bool show = part_ && IsAccessory(*part_) && wornHere && panel->ShowColorsOf(*wornHere);
        panel->GetObject()->SetActive(show);
    }
    for (auto& ref : swatches) {
        ColorAvatarElementSetter* swatch = ref.Get();
        if (!swatch) continue;
        const engine::Image* image = avatar->ColorImageOf(swatch->avatarElementType);
        // A hidden part lights no swatch, even if its image still has that colour. Colours are
        // compared as texts, so tiny float differences that vanish in the text still match.
        const bool on = image && image->GetObject()->ActiveSelf() &&
                        AvatarColor::ToText(image->color) == AvatarColor::ToText(swatch->colorSelection);
        if (BasePageIndicator* indicator = swatch->GetComponent<BasePageIndicator>(); indicator && indicator->State() != on)
            indicator->SetStateJustVisual(on);
    }
}

} // namespace halden
