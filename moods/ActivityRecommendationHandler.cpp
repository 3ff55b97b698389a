/*
 * Deals the recommendations whose title equals the strongest mood onto the cards, one after
 * another, until either runs out.
 */
#include "moods/ActivityRecommendationHandler.h"

#include "moods/CardRecommendation.h"
#include "moods/MoodsManager.h"

namespace halden {

void ActivityRecommendationHandler::SearchRecommendations() {
    MoodsManager* m = MoodsManager::Instance();
    if (!m) return;
    // Asked once, before the loop: GetHighMood reorders the manager's slots and may answer
    // differently next time.
    const std::string mood = m->GetHighMood();
    size_t card = 0;
    for (const Recommendation& r : recommendations) {
        if (r.title != mood) continue;
        if (card >= recommendationsCards.size()) break;
        if (CardRecommendation* c = recommendationsCards[card].Get()) {
            if (r.sceneRecommendation) c->UpdateCard(r.spriteIcon, r.title, r.description, *r.sceneRecommendation, false);
            else c->UpdateCard(r.spriteIcon, r.title, r.description, r.link, true);
        }
        // An empty card reference still uses up its recommendation.
        ++card;
    }
}

} // namespace halden
