#pragma once
// Comment: the bubble of what a leaving diner says. It shows one of the comments of the diner's
// mood (0 happy, 1 neutral, 2 sad), chosen at random, and hides itself 2 seconds later. A mood
// without comments shows no bubble.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "games/restaurant/CommentRestaurant.h"

#include <vector>

namespace engine {
class Text;
}

namespace halden {

class Comment : public engine::Component {
public:
    Comment() = default;
    Comment(const Comment&) = default;
    const char* TypeName() const override { return "Comment"; }

    static constexpr float kShownSeconds = 2;

    engine::Ref<engine::Text> textComment;
    std::vector<CommentRestaurant> commentsRestaurant;

    void ShowCommentRandomByLevel(int level);

protected:
    void Awake() override;

private:
    void DisableAfterTime();
};

} // namespace halden
