/*
 * Ties one slot of MoodsManager, chosen by indexMoods, to its widgets in both directions. The
 * manager's selection event fills in the picture and name, and the slider writes a level back into
 * the slot. OnEnable reads the slot to add the page to the pager or take it out, and Start sends
 * the slider's first value through the same ShowLevel that later changes use.
 */
#include "moods/SelectLevelMoodHandler.h"

#include "engine/tween/Tweens.h"
#include "moods/MoodsManager.h"
#include "shell/PageViewHandler.h"

#include <algorithm>
#include <cmath>

namespace halden {

void SelectLevelMoodHandler::Awake() {
    if (MoodsManager* m = MoodsManager::Instance()) m->onImageSelected.AddListener(this, &SelectLevelMoodHandler::UpdateSprite);
}

void SelectLevelMoodHandler::UpdateSprite(int id, std::string nameMood, std::shared_ptr<engine::Sprite> spriteMood) {
    if (id != indexMoods) return;
    if (imageEmotion) {
        imageEmotion->sprite = std::move(spriteMood);
        imageEmotion->preserveAspect = true;
    }
    if (textMood) textMood->SetText(std::move(nameMood));
}

void SelectLevelMoodHandler::OnEnable() {
    MoodsManager* m = MoodsManager::Instance();
    PageViewHandler* h = handler.Get();
    if (!usePage || !m || !h || !page || indexMoods < 0 || indexMoods >= int(m->moods.size())) return;
    auto& pages = h->pages;
    // Matched by the image pointed to, so enabling the page again does not list it twice.
    auto it = std::find_if(pages.begin(), pages.end(), [&](auto& r) { return r.Get() == page.Get(); });
    if (m->moods[size_t(indexMoods)].nameMood.empty()) {
        if (it != pages.end()) pages.erase(it);
    } else if (it == pages.end()) {
        pages.push_back(page);
    }
}

void SelectLevelMoodHandler::Start() {
    if (!sliderLevel) return;
    sliderLevel->onValueChanged.AddListener(this, &SelectLevelMoodHandler::ShowLevel);
    // Called once by hand so that size and level match the slider before it is first moved.
    ShowLevel(sliderLevel->value());
}

void SelectLevelMoodHandler::ShowLevel(float valueSlider) {
    if (imageEmotion) {
        // With the defaults 1 and 10, a slider value of 5 gives a scale of 15.
        float s = sizeMultiplier * (plusSize + valueSlider);
        engine::Tweens::DOScale(imageEmotion->GetObject()->GetTransform(), {s, s, s}, 0.2f);
    }
    MoodsManager* m = MoodsManager::Instance();
    if (!m || indexMoods < 0 || indexMoods >= int(m->moods.size())) return;
    auto& slot = m->moods[size_t(indexMoods)];
    // A page of an empty slot gives it no level: an empty slot must never be the strongest.
    if (slot.nameMood.empty()) return;
    slot.level = std::clamp(int(std::trunc(valueSlider)), 0, 10);
    if (m->onLevelEdited.ListenerCount() > 0) m->onLevelEdited.Invoke(indexMoods, slot.nameMood, slot.level);
}

} // namespace halden
