#pragma once
// ActivityRecommendationHandler: fills the recommendation cards with the activities of the
// entry's strongest mood, in their authored order.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "moods/Recommendation.h"

#include <vector>

namespace halden {

class CardRecommendation;

class ActivityRecommendationHandler : public engine::Component {
public:
    ActivityRecommendationHandler() = default;
    ActivityRecommendationHandler(const ActivityRecommendationHandler&) = default;
    const char* TypeName() const override { return "ActivityRecommendationHandler"; }

    std::vector<engine::Ref<CardRecommendation>> recommendationsCards;
    std::vector<Recommendation> recommendations;

    void SearchRecommendations();
};

} // namespace halden
