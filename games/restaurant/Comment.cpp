/*
 * Picks a random comment of the asked mood, shows it and hides the bubble's object through a
 * delayed call by name.
 */
#include "games/restaurant/Comment.h"

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "platform/system/Random.h"

namespace halden {

// Registers the name that Invoke and CancelInvoke use below.
void Comment::Awake() { AddMessage("DisableAfterTime", &Comment::DisableAfterTime); }

void Comment::ShowCommentRandomByLevel(int level) {
    // Holds pointers into commentsRestaurant, so the list must not change before the chosen text
    // is copied.
    std::vector<const CommentRestaurant*> ofLevel;
    for (const auto& c : commentsRestaurant)
        if (c.levelEmotion == level) ofLevel.push_back(&c);
    if (ofLevel.empty()) {
        GetObject()->SetActive(false);
        return;
    }
    const auto* chosen = ofLevel[size_t(platform::Random::Shared().RangeInt(0, int(ofLevel.size())))];
    if (engine::Text* t = textComment.Get()) t->text = chosen->m_comment;
    // A comment shown again before the last one went away gets its own two seconds.
    CancelInvoke("DisableAfterTime");
    Invoke("DisableAfterTime", kShownSeconds);
}

void Comment::DisableAfterTime() { GetObject()->SetActive(false); }

} // namespace halden
