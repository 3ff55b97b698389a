#pragma once
// DecisionStory: one decision story as its content file describes it
// (assets/content/stories/<id>.json): the situation, two or three groups of possible responses
// (each with its heading), revealed group by group, and the open answers shown at the end.
//
// File form:
//   { "title": "...", "description": "...", "emoji": "🤔", "atRisk": false, "situation": "...",
//     "groups": [ { "heading": "...", "responses": ["...", ...] }, ... ],
//     "open": { "heading": "...", "answers": ["...", ...] } }

#include "engine/core/Result.h"

#include <string>
#include <string_view>
#include <vector>

namespace halden {

struct DecisionStory {
    struct Group {
        std::string heading;
        std::vector<std::string> responses;
    };
    std::string id;
    std::string title;
    std::string description;
    std::string emoji;
    bool atRisk = false;
    std::string situation;
    std::vector<Group> groups;  // two or three
    std::string openHeading;
    std::vector<std::string> openAnswers;

    static constexpr size_t kMaxResponses = 8;
    static constexpr size_t kMaxText = 2000;

    // Parses a file's text; a damaged or incomplete file is an error that names what is wrong.
    static engine::Result<DecisionStory> Parse(std::string_view id, std::string_view json);
    // Reads stories/<id>.json from the content folder.
    static engine::Result<DecisionStory> Load(std::string_view id);
};

} // namespace halden
