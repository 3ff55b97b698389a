/*
 * Reads the authored recommendations from the content store, in the order of the id list, which
 * also decides which activity gets the first card.
 */
#include "moods/Recommendation.h"

#include "engine/render/Assets.h"
#include "platform/content/Content.h"

namespace halden {

using platform::Content;

std::vector<Recommendation> Recommendation::LoadAll() {
    std::vector<Recommendation> all;
    for (const std::string& id : Content::List("moods.recommendationOrder")) {
        // An id "a" gives keys such as "moods.recommendations.a.title".
        const std::string key = "moods.recommendations." + id + ".";
        Recommendation r;
        r.title = Content::Text(key + "title");
        r.description = Content::Text(key + "description");
        r.spriteIcon = engine::Assets::Emoji(Content::Text(key + "icon"));
        if (Content::Has(key + "link")) r.link = Content::Text(key + "link");
        // Left unset when the key is absent, which is how the card filler knows to use the link.
        if (Content::Has(key + "scene")) r.sceneRecommendation = Content::Text(key + "scene");
        all.push_back(std::move(r));
    }
    return all;
}

} // namespace halden
