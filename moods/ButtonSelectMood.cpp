#include "moods/ButtonSelectMood.h"

#include "engine/render/Sprite.h"

namespace halden {

std::shared_ptr<engine::Sprite> ButtonSelectMood::MoodSprite() const {
    if (auto* img = GetComponent<engine::Image>(); img && img->sprite) return img->sprite;
    for (auto* img : GetObject()->GetComponentsInChildren<engine::Image>(true))
        if (img->sprite && (!outline || img != outline.Get())) return img->sprite;
    return nullptr;
}

void ButtonSelectMood::Start() {
    if (outline) outline->GetObject()->SetActive(false);
    if (textNumber) textNumber->SetEnabled(false);
}

void ButtonSelectMood::ClickMood() {
    const bool select = !IsSelected();
    if (textNumber) textNumber->SetEnabled(select);
    if (outline) outline->GetObject()->SetActive(select);
}

} // namespace halden
