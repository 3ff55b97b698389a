/*
 * Turns a story's JSON text into a DecisionStory, checking each part before it is kept. Load reads
 * the whole file and hands its text to Parse, which fills a local story and stops at the first
 * part that is missing or out of range. The caller therefore gets either a complete story or an
 * error text, and never a half-filled one.
 */
#include "games/stories/DecisionStory.h"

#include "platform/content/Content.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace halden {

namespace {

using nlohmann::json;

// False when the entry is missing, is not a string, is empty or is longer than maxSize. The limit
// counts bytes, not letters: in UTF-8 the emoji 🤔 takes 4 of the 40 allowed. `out` may already be
// overwritten when the size check fails, so it counts only after true.
bool ReadText(const json& doc, const char* name, std::string& out, size_t maxSize) {
    auto it = doc.find(name);
    if (it == doc.end() || !it->is_string()) return false;
    out = it->get<std::string>();
    return !out.empty() && out.size() <= maxSize;
}

// A list of one to kMaxResponses texts.
bool ReadTexts(const json& doc, const char* name, std::vector<std::string>& out) {
    auto it = doc.find(name);
    if (it == doc.end() || !it->is_array() || it->empty() || it->size() > DecisionStory::kMaxResponses) return false;
    for (const json& item : *it) {
        if (!item.is_string()) return false;
        std::string text = item.get<std::string>();
        if (text.empty() || text.size() > DecisionStory::kMaxText) return false;
        // Texts are appended one by one, so a bad third item leaves two in `out`; Parse then drops
        // the whole story.
        out.push_back(std::move(text));
    }
    return true;
}

} // namespace

engine::Result<DecisionStory> DecisionStory::Parse(std::string_view id, std::string_view text) {
    using R = engine::Result<DecisionStory>;
    // The last argument turns exceptions off: malformed text gives a discarded value, which the
    // next line tests.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return R::Failure("not a JSON object");
    DecisionStory story;
    story.id = std::string(id);
    if (!ReadText(doc, "title", story.title, 200) || !ReadText(doc, "description", story.description, 400))
        return R::Failure("no title or description");
    if (!ReadText(doc, "emoji", story.emoji, 40)) return R::Failure("no emoji");
    if (!ReadText(doc, "situation", story.situation, kMaxText)) return R::Failure("no situation");
    // The one optional entry: without it the story keeps false, but a value of another type, even
    // null, is an error.
    if (auto risk = doc.find("atRisk"); risk != doc.end()) {
        if (!risk->is_boolean()) return R::Failure("atRisk is not true or false");
        story.atRisk = risk->get<bool>();
    }
    auto groups = doc.find("groups");
    if (groups == doc.end() || !groups->is_array() || groups->size() < 2 || groups->size() > 3)
        return R::Failure("a story has two or three groups of responses");
    for (const json& item : *groups) {
        if (!item.is_object()) return R::Failure("a group is not an object");
        Group group;
        if (!ReadText(item, "heading", group.heading, 200)) return R::Failure("a group has no heading");
        if (!ReadTexts(item, "responses", group.responses)) return R::Failure("a group has bad responses");
        story.groups.push_back(std::move(group));
    }
    auto open = doc.find("open");
    // The order of the tests matters: `open` is dereferenced only once it is known to exist and to
    // be an object.
    if (open == doc.end() || !open->is_object() || !ReadText(*open, "heading", story.openHeading, 200) ||
        !ReadTexts(*open, "answers", story.openAnswers))
        return R::Failure("bad open answers");
    return story;
}

engine::Result<DecisionStory> DecisionStory::Load(std::string_view id) {
    const std::filesystem::path path = platform::Content::Folder() / "stories" / (std::string(id) + ".json");
    std::ifstream in(path, std::ios::binary);
    if (!in) return engine::Result<DecisionStory>::Failure("cannot read " + path.string());
    std::stringstream buffer;
    buffer << in.rdbuf();
    auto parsed = Parse(id, buffer.str());
    if (!parsed.Ok()) return engine::Result<DecisionStory>::Failure(path.string() + ": " + parsed.ErrorText());
    return parsed;
}

} // namespace halden
