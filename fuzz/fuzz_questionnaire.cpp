// A questionnaire's content file (assets/content/questionnaires/*.json): what parses holds a
// usable questionnaire (questions with text, ordered ranges, a scale with a top above 0).
#include "assessment/Questionnaire.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto q = halden::Questionnaire::Parse("fuzz", std::string_view(reinterpret_cast<const char*>(data), size));
    if (!q) return 0;
    const auto& v = q.Value();
    if (v.questions.empty() || v.thresholdRed.y <= 0) std::abort();
    if (v.thresholdYellow.x > v.thresholdYellow.y || v.thresholdOrange.x > v.thresholdOrange.y) std::abort();
    for (const auto& question : v.questions)
        if (question.question.empty() || question.wrongAnwser.scoreAnswer < 0) std::abort();
    return 0;
}
