/*
 * Recolours a row of swatches to match the element last applied to the avatar. Start connects to
 * the avatar handler's event, which hands each applied element to ShowColorsOf.
 */
#include "avatar/AvatarAcessoryCollection.h"

#include "avatar/AvatarCustomizingHandler.h"
#include "avatar/ColorAvatarElementSetter.h"
#include "engine/core/Object.h"

namespace halden {

void AvatarAcessoryCollection::Start() {
    if (AvatarCustomizingHandler* avatar = AvatarCustomizingHandler::Instance())
        listening_ = avatar->onElementSelected.Connect([this](AvatarElementPtr element) {
            if (element) ShowColorsOf(*element);
        });
}

bool AvatarAcessoryCollection::ShowColorsOf(const AvatarElement& element) {
    const auto& colors = element.ColorSkin();
    // The counts must match exactly: eight swatches refuse an element with no colours, and part_
    // keeps its earlier value.
    if (colors.size() != colorSetters.size()) return false;
    for (size_t i = 0; i < colorSetters.size(); ++i)
        if (ColorAvatarElementSetter* swatch = colorSetters[i].Get()) {
            swatch->GetObject()->SetActive(true);
            swatch->SetColor(colors[i]);
            swatch->avatarElementType = element.TypeElement();
        }
    part_ = element.TypeElement();
    return true;
}

} // namespace halden
