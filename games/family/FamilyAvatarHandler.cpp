/*
 * Dresses the figure by two routes. A garment sprite goes through Show straight onto its image,
 * while a badge goes through Push into a short queue, and the event raised afterwards hands
 * listeners that whole queue. PutAppropriate chooses among these routes from a name.
 */
#include "games/family/FamilyAvatarHandler.h"

#include "engine/core/Object.h"
#include "engine/ui/Image.h"

namespace halden {

void FamilyAvatarHandler::Awake() {
    // Only an image without a sprite is hidden, so a garment already set on the screen stays
    // visible.
    for (const auto* part : {&hair, &chest, &pants})
        if (engine::Image* image = part->Get(); image && !image->sprite) image->GetObject()->SetActive(false);
}

void FamilyAvatarHandler::Show(const engine::Ref<engine::Image>& image, std::shared_ptr<engine::Sprite> spt) {
    if (engine::Image* i = image.Get()) {
        i->GetObject()->SetActive(true);
        i->sprite = std::move(spt);
    }
}

void FamilyAvatarHandler::Push(Badges& queue, std::shared_ptr<engine::Sprite> spt) {
    // With A and B kept, adding C makes three, and dropping the front leaves B and C.
    queue.push_back(std::move(spt));
    while (queue.size() > kBadgesKept) queue.pop_front();
}

void FamilyAvatarHandler::PutHair(std::shared_ptr<engine::Sprite> spt) { Show(hair, std::move(spt)); }
void FamilyAvatarHandler::PutChest(std::shared_ptr<engine::Sprite> spt) { Show(chest, std::move(spt)); }
void FamilyAvatarHandler::PutPants(std::shared_ptr<engine::Sprite> spt) { Show(pants, std::move(spt)); }

void FamilyAvatarHandler::PutQualy(std::shared_ptr<engine::Sprite> spt) {
    Push(sptQualy, std::move(spt));
    OnQualyUpdated.Invoke(sptQualy);
}

void FamilyAvatarHandler::PutMood(std::shared_ptr<engine::Sprite> spt) {
    Push(sptMoods, std::move(spt));
    OnMoodUpdated.Invoke(sptMoods);
}

void FamilyAvatarHandler::PutAppropriate(const std::string& nameElement, std::shared_ptr<engine::Sprite> spt) {
    // An empty keyword would be found in every name, so it is ruled out first.
    auto has = [&](const std::string& keyword) { return !keyword.empty() && nameElement.find(keyword) != std::string::npos; };
    // The tests are independent: "HairMood" both sets the hair and adds a mood badge.
    if (has(strHair)) PutHair(spt);
    if (has(strChest)) PutChest(spt);
    if (has(strPants)) PutPants(spt);
    if (has(strQualy)) PutQualy(spt);
    if (has(strMood)) PutMood(spt);
}

} // namespace halden
