// A decision story's content file (assets/content/stories/*.json): what parses holds two or three
// groups of responses, each with one to eight texts, and open answers.
#include "games/stories/DecisionStory.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto story = halden::DecisionStory::Parse("fuzz", std::string_view(reinterpret_cast<const char*>(data), size));
    if (!story) return 0;
    const auto& s = story.Value();
    if (s.groups.size() < 2 || s.groups.size() > 3 || s.openAnswers.empty() || s.situation.empty()) std::abort();
    for (const auto& g : s.groups)
        if (g.responses.empty() || g.responses.size() > halden::DecisionStory::kMaxResponses || g.heading.empty()) std::abort();
    return 0;
}
