#pragma once
// FamilyAvatarHandler: a family figure that the student dresses. Hair, top and trousers are
// hidden until put on; quality and mood badges are kept two of each kind, oldest first, and
// every change of a queue is announced with the queue (the stage draws the badges from it).

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "games/family/FamilyMember.h"

#include <deque>
#include <memory>
#include <string>

namespace engine {
class Image;
class Sprite;
} // namespace engine

namespace halden {

class FamilyAvatarHandler : public engine::Component {
public:
    using Badges = std::deque<std::shared_ptr<engine::Sprite>>;
    static constexpr size_t kBadgesKept = 2;

    FamilyAvatarHandler() = default;
    FamilyAvatarHandler(const FamilyAvatarHandler&) = default;
    const char* TypeName() const override { return "FamilyAvatarHandler"; }

    engine::Ref<engine::Image> hair;
    engine::Ref<engine::Image> chest;
    engine::Ref<engine::Image> pants;
    FamilyMember memberFamily = FamilyMember::Man;
    Badges sptQualy;
    Badges sptMoods;
    engine::Event<const Badges&> OnQualyUpdated;
    engine::Event<const Badges&> OnMoodUpdated;
    std::string strHair = "Hair";
    std::string strChest = "Chest";
    std::string strPants = "Pants";
    std::string strQualy = "Qualy";
    std::string strMood = "Mood";

    void PutHair(std::shared_ptr<engine::Sprite> spt);
    void PutChest(std::shared_ptr<engine::Sprite> spt);
    void PutPants(std::shared_ptr<engine::Sprite> spt);
    void PutQualy(std::shared_ptr<engine::Sprite> spt);
    void PutMood(std::shared_ptr<engine::Sprite> spt);
    // Applies every keyword the name holds (case-sensitive), in the order hair, top, trousers,
    // quality, mood.
    void PutAppropriate(const std::string& nameElement, std::shared_ptr<engine::Sprite> spt);
    void UpdateMoods() { OnMoodUpdated.Invoke(sptMoods); }
    void UpdateQualities() { OnQualyUpdated.Invoke(sptQualy); }

protected:
    void Awake() override;

private:
    static void Show(const engine::Ref<engine::Image>& image, std::shared_ptr<engine::Sprite> spt);
    static void Push(Badges& queue, std::shared_ptr<engine::Sprite> spt);
};

} // namespace halden
