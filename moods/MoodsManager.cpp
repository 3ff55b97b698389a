/*
 * Holds the moods chosen for the current entry and answers lookups by mood name. SetMoods fills
 * the slots from the selected buttons and tells the listeners; GetHighMood later sorts those same
 * slots, so a slot's index is not a lasting identity. A mood's name is the key throughout: it
 * links the picture, the chart position and the stored event.
 */
#include "moods/MoodsManager.h"

#include "engine/render/Assets.h"
#include "engine/render/Sprite.h"
#include "moods/ButtonSelectMood.h"

#include <algorithm>

namespace halden {

namespace {
engine::Ref<MoodsManager>& Current() {
    static engine::Ref<MoodsManager> current;
    return current;
}
} // namespace

const std::vector<MoodsManager::CatalogueEntry>& MoodsManager::Catalogue() {
    static const std::vector<CatalogueEntry> catalogue = {
        {"Celos", 0, "😒"},        {"Enojo", 0, "😠"},       {"Envidia", 0, "🤨"},      {"Rabia", 0, "😡"},
        {"Rencor", 0, "😤"},       {"Ansiedad", 1, "😰"},    {"Frustración", 1, "😣"}, {"Inseguridad", 1, "😟"},
        {"Miedo", 1, "😨"},        {"Culpa", 2, "😔"},       {"Tristeza", 2, "😢"},     {"Preocupación", 2, "😕"},
        {"Soledad", 2, "😞"},      {"Alegría", 3, "😄"},     {"Confianza", 3, "😎"},    {"Entusiasmo", 3, "🥳"},
        {"Inspiración", 3, "🤩"},  {"Orgullo", 3, "😊"},     {"Ternura", 3, "🥰"},      {"Tranquilidad", 3, "😌"},
    };
    return catalogue;
}

std::vector<std::shared_ptr<engine::Sprite>> MoodsManager::CatalogueSprites() {
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    for (const auto& m : Catalogue()) sprites.push_back(engine::Assets::Emoji(m.emoji, m.name));
    return sprites;
}

MoodsManager::MoodsManager() {
    for (const auto& m : Catalogue()) namesSprites[m.name] = m.position;
}

MoodsManager* MoodsManager::Instance() { return Current().Get(); }

// The manager that woke last is the one Instance() returns.
void MoodsManager::Awake() { Current() = this; }

void MoodsManager::OnDestroy() {
    // Only the current manager clears the reference, so destroying an older one leaves its
    // successor in place.
    if (Current().Get() == this) Current() = engine::Ref<MoodsManager>();
}

void MoodsManager::SetMoods(const std::vector<ButtonSelectMood*>& moodSelected) {
    // Clearing first keeps a shorter selection from leaving moods of the previous one behind.
    for (auto& slot : moods) slot.Restore();
    // More buttons than slots cannot happen while the selection screen's maximum is the number
    // of slots; extra ones are left out.
    for (size_t k = 0; k < moodSelected.size() && k < moods.size(); ++k) {
        auto sprite = moodSelected[k]->MoodSprite();
        // The name comes from the picture, so a button without one gives an empty name. Every
        // filled slot starts at level 5.
        moods[k].SetName(sprite ? sprite->name() : std::string()).SetSprite(sprite).SetLevel(5);
        if (onImageSelected.ListenerCount() > 0) onImageSelected.Invoke(int(k), moods[k].nameMood, moods[k].spriteMood);
    }
}

// Changes the slots, so repeated calls can differ. Four slots A, B and two empty ones at levels 5,
// 5, 0, 0 sort to empty, empty, A, B and reverse to B, A: the answer is B, and the next call gives
// A.
std::string MoodsManager::GetHighMood() {
    if (moods.empty()) return {};
    // Levels 7, 5, 2 become 5, 7, 2, then 2, 7, 5, then 2, 5, 7.
    if (moods.size() == 3) {
        // Three compare-exchange steps: (0, 1), (0, 2), (1, 2).
        for (auto [a, b] : {std::pair{0, 1}, std::pair{0, 2}, std::pair{1, 2}})
            if (moods[size_t(a)].level > moods[size_t(b)].level) std::swap(moods[size_t(a)], moods[size_t(b)]);
    } else {
        // An insertion sort keeps slots of equal level in their order.
        for (size_t i = 1; i < moods.size(); ++i)
            for (size_t j = i; j > 0 && MoodOptions::Compare(moods[j - 1], moods[j]) > 0; --j) std::swap(moods[j - 1], moods[j]);
    }
    std::reverse(moods.begin(), moods.end());
    return moods[0].nameMood;
}

// Follows the present slot order, strongest first after GetHighMood. Unfilled slots keep their
// commas: two moods in four slots give "Celos,Enojo,,".
std::string MoodsManager::GetAllMoodString() const {
    std::string all;
    for (size_t i = 0; i < moods.size(); ++i) {
        if (i) all += ",";
        all += moods[i].nameMood;
    }
    return all;
}

std::shared_ptr<engine::Sprite> MoodsManager::GetSpriteByNameMood(const std::string& nameTarget) const {
    for (const auto& s : spritesMoods)
        if (s && s->name() == nameTarget) return s;
    return nullptr;
}

int MoodsManager::GetPositionMood(const std::string& spt) const {
    auto it = namesSprites.find(spt);
    // An unknown name gets position 0, which it shares with moods such as Celos.
    return it == namesSprites.end() ? 0 : it->second;
}

} // namespace halden
