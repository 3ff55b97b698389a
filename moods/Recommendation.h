#pragma once
// Recommendation: one authored activity for a mood: the card's name (the mood it belongs to),
// text and icon, and either a web address or one of the app's scenes. The recommendations are
// read from moods.json ("moods.recommendationOrder" lists them in their fixed order).

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Sprite;
}

namespace halden {

struct Recommendation {
    std::string title;        // a mood of the catalogue
    std::string description;
    std::shared_ptr<engine::Sprite> spriteIcon;
    std::string link;         // used when no scene is set
    std::optional<std::string> sceneRecommendation;

    const std::string& Title() const { return title; }
    const std::string& Description() const { return description; }
    const std::string& Link() const { return link; }

    static std::vector<Recommendation> LoadAll();
};

} // namespace halden
