#pragma once
// CommentRestaurant: one thing a leaving diner may say, with the mood it belongs to
// (0 happy, 1 neutral, 2 sad).

#include <string>

namespace halden {

struct CommentRestaurant {
    int levelEmotion = 0;
    std::string m_comment;
};

} // namespace halden
