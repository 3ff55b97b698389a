/*
 * Keeps one summary item in step with one slot of the MoodsManager. Awake subscribes to the
 * manager's two events, Start draws the slot as it already stands, and each handler drops events
 * meant for other slots.
 */
#include "moods/ItemMoodReader.h"

#include "engine/core/Object.h"
#include "moods/MoodsManager.h"

namespace halden {

void ItemMoodReader::Awake() {
    if (MoodsManager* m = MoodsManager::Instance()) {
        m->onImageSelected.AddListener(this, &ItemMoodReader::UpdateImage);
        m->onLevelEdited.AddListener(this, &ItemMoodReader::UpdateLevel);
    }
}

void ItemMoodReader::Start() {
    MoodsManager* m = MoodsManager::Instance();
    if (!m || indexMood < 0 || indexMood >= int(m->moods.size())) return;
    const auto& slot = m->moods[size_t(indexMood)];
    // Covers a selection made before this item subscribed.
    UpdateImage(indexMood, slot.nameMood, slot.spriteMood);
}

void ItemMoodReader::UpdateImage(int index, std::string name, std::shared_ptr<engine::Sprite> image) {
    if (index != indexMood) return;
    MoodsManager* m = MoodsManager::Instance();
    const bool shown = image != nullptr;
    if (moodImage) moodImage->SetEnabled(shown);
    if (numberText && numberText->GetObject()->Parent()) numberText->GetObject()->Parent()->SetActive(shown);
    // The event carries no level, so it is read from the slot; SetMoods therefore fills the slot
    // before it raises the event.
    if (shown && numberText && m && index < int(m->moods.size())) numberText->SetText(std::to_string(m->moods[size_t(index)].level));
    if (moodText) moodText->SetText(std::move(name));
    // The picture is moved away last, after the null test that decides what is shown.
    if (moodImage) moodImage->sprite = std::move(image);
}

void ItemMoodReader::UpdateLevel(int index, std::string name, int level) {
    if (index != indexMood) return;
    MoodsManager* m = MoodsManager::Instance();
    // The level event carries no picture, so the slot's own is used.
    if (moodImage && m && index < int(m->moods.size())) moodImage->sprite = m->moods[size_t(index)].spriteMood;
    if (moodText) moodText->SetText(std::move(name));
    if (numberText) numberText->SetText(std::to_string(level));
}

} // namespace halden
