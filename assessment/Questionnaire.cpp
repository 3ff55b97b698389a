/*
 * Builds a Questionnaire from a JSON file in the content folder. Load reads the whole file and
 * hands its text to Parse, which checks the fields in turn and stops at the first bad one. The
 * caller therefore gets either a complete questionnaire or a failure text, not a partly filled
 * object.
 */
#include "assessment/Questionnaire.h"

#include "platform/content/Content.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace halden {

namespace {

using nlohmann::json;

constexpr size_t kMaxQuestions = 100;

bool ReadRange(const json& ranges, const char* name, engine::Vector2& out) {
    auto it = ranges.find(name);
    // The size is checked before the elements are read, because indexing a constant JSON array
    // past its end is undefined.
    if (it == ranges.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
        return false;
    out = {(*it)[0].get<float>(), (*it)[1].get<float>()};
    // Equal bounds are accepted, reversed ones are not. The output is already written by then, so
    // callers must drop it on failure, as Parse does.
    return out.x <= out.y;
}

bool ReadText(const json& doc, const char* name, std::string& out) {
    auto it = doc.find(name);
    // A missing field and one of another type both fail; an empty string passes, so callers that
    // need content must check for it themselves.
    if (it == doc.end() || !it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

} // namespace

engine::Result<Questionnaire> Questionnaire::Parse(std::string_view id, std::string_view text) {
    using R = engine::Result<Questionnaire>;
    // With exceptions turned off, malformed text gives a discarded value, which the next line
    // turns into a failure.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return R::Failure("not a JSON object");
    Questionnaire q;
    q.id = std::string(id);
    if (!ReadText(doc, "title", q.title) || !ReadText(doc, "intro", q.intro)) return R::Failure("no title or intro");
    // Optional: without it the default of the Questionnaire stays. When present it must lie
    // between 0 and 600, both included.
    if (auto s = doc.find("secondsPerQuestion"); s != doc.end()) {
        if (!s->is_number() || s->get<double>() < 0 || s->get<double>() > 600) return R::Failure("bad secondsPerQuestion");
        q.secondsPerQuestion = s->get<float>();
    }
    auto ranges = doc.find("ranges");
    if (ranges == doc.end() || !ranges->is_object() || !ReadRange(*ranges, "yellow", q.thresholdYellow) ||
        !ReadRange(*ranges, "orange", q.thresholdOrange) || !ReadRange(*ranges, "red", q.thresholdRed))
        return R::Failure("bad ranges");
    // ReadRange alone would let a red range such as 0 to 0 through.
    if (q.thresholdRed.y <= 0) return R::Failure("the red range's top must be above 0");
    auto texts = doc.find("rangeTexts");
    if (texts == doc.end() || !texts->is_object() || !ReadText(*texts, "green", q.greenText) ||
        !ReadText(*texts, "yellow", q.yellowText) || !ReadText(*texts, "orange", q.orangeText) ||
        !ReadText(*texts, "red", q.redText))
        return R::Failure("bad rangeTexts");
    auto questions = doc.find("questions");
    if (questions == doc.end() || !questions->is_array() || questions->empty() || questions->size() > kMaxQuestions)
        return R::Failure("bad questions");
    for (const json& item : *questions) {
        if (!item.is_object()) return R::Failure("a question is not an object");
        Question question;
        if (!ReadText(item, "text", question.question) || question.question.empty()) return R::Failure("a question has no text");
        auto points = item.find("points");
        // Checked as long long before the cast to int, so a huge number is refused instead of
        // being cut down. A value written as 2.0 is refused too, as it is not an integer in JSON.
        if (points == item.end() || !points->is_number_integer() || points->get<long long>() < 0 || points->get<long long>() > 1000)
            return R::Failure("a question has bad points");
        // A question without an alert counts as Yellow, but one that is present must be a string
        // with a known name.
        std::string alert = "Yellow";
        if (item.contains("alert") && !ReadText(item, "alert", alert)) return R::Failure("a question has a bad alert");
        auto level = AnswerAlertTypeFromName(alert);
        if (!level) return R::Failure("a question has an unknown alert: " + alert);
        // Only the Si answer comes from the file; the safe answer No with 0 points and the emotion
        // answers keep Question's defaults. With 3 points and alert Red, Si adds 3 and raises the
        // red alert.
        question.wrongAnwser = {AnswerType::Si, *level, false, int(points->get<long long>())};
        q.questions.push_back(std::move(question));
    }
    return q;
}

engine::Result<Questionnaire> Questionnaire::Load(std::string_view id) {
    const std::filesystem::path path = platform::Content::Folder() / "questionnaires" / (std::string(id) + ".json");
    std::ifstream in(path, std::ios::binary);
    if (!in) return engine::Result<Questionnaire>::Failure("cannot read " + path.string());
    std::stringstream buffer;
    buffer << in.rdbuf();
    auto parsed = Parse(id, buffer.str());
    // Parse knows nothing of files, so the path is put in front of its message here.
    if (!parsed.Ok()) return engine::Result<Questionnaire>::Failure(path.string() + ": " + parsed.ErrorText());
    return parsed;
}

std::vector<std::string> Questionnaire::Ids() { return platform::Content::List("assessment.questionnaires"); }

} // namespace halden
