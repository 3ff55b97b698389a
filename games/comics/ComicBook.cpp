/*
 * Turns a comic's JSON text into a ComicBook, or into an error for the first problem met. Load
 * reads the file and hands its text to Parse, which touches no disk. Parse takes each string
 * through ReadText for presence, type and size, and checks character and emotion names with
 * IsPlainName before Artwork joins them.
 */
#include "games/comics/ComicBook.h"

#include "platform/content/Content.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace halden {

namespace {

using nlohmann::json;

// Sizes count bytes, so an accented letter in UTF-8 takes two or more. An empty or oversized
// string has already overwritten out when this returns false, so callers must not use it then.
bool ReadText(const json& doc, const char* name, std::string& out, size_t maxSize) {
    auto it = doc.find(name);
    if (it == doc.end() || !it->is_string()) return false;
    out = it->get<std::string>();
    return !out.empty() && out.size() <= maxSize;
}

// Names of characters and emotions become object and picture names.
bool IsPlainName(const std::string& name) {
    if (name.empty() || name.size() > 40) return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || c == '_')) return false;
    return true;
}

} // namespace

std::string ComicBook::Artwork(std::string_view character, std::string_view emotion) {
    return std::string(character) + "-" + std::string(emotion);
}

engine::Result<ComicBook> ComicBook::Parse(std::string_view id, std::string_view text) {
    using R = engine::Result<ComicBook>;
    // With exceptions turned off, bad syntax comes back as a discarded value, which the next check
    // turns into an error.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return R::Failure("not a JSON object");
    ComicBook book;
    book.id = std::string(id);
    if (!ReadText(doc, "title", book.title, 200) || !ReadText(doc, "description", book.description, 400))
        return R::Failure("no title or description");
    if (!ReadText(doc, "emoji", book.emoji, 40)) return R::Failure("no emoji");
    if (!ReadText(doc, "character", book.character, 40) || !IsPlainName(book.character)) return R::Failure("bad character");
    // A missing atRisk keeps the default false; a present one must be a boolean, so 0 or null is
    // refused.
    if (auto risk = doc.find("atRisk"); risk != doc.end()) {
        if (!risk->is_boolean()) return R::Failure("atRisk is not true or false");
        book.atRisk = risk->get<bool>();
    }
    auto pages = doc.find("pages");
    if (pages == doc.end() || !pages->is_array() || pages->empty() || pages->size() > kMaxPages) return R::Failure("bad pages");
    for (const json& item : *pages) {
        if (!item.is_object()) return R::Failure("a page is not an object");
        Comic page;
        std::string character, emotion;
        if (!ReadText(item, "name", page.nameCharacter, 60)) return R::Failure("a page has no speaker");
        if (!ReadText(item, "text", page.texto, kMaxText)) return R::Failure("a page has no text");
        if (!ReadText(item, "character", character, 40) || !IsPlainName(character)) return R::Failure("a page has a bad character");
        if (!ReadText(item, "emotion", emotion, 40) || !IsPlainName(emotion)) return R::Failure("a page has a bad emotion");
        // "mateo" and "ansiedad" give "mateo-ansiedad". Plain names hold no hyphen, so the single
        // one marks where the character ends.
        page.artwork = Artwork(character, emotion);
        book.pages.push_back(std::move(page));
    }
    return book;
}

engine::Result<ComicBook> ComicBook::Load(std::string_view id) {
    const std::filesystem::path path = platform::Content::Folder() / "comics" / (std::string(id) + ".json");
    std::ifstream in(path, std::ios::binary);
    if (!in) return engine::Result<ComicBook>::Failure("cannot read " + path.string());
    std::stringstream buffer;
    buffer << in.rdbuf();
    auto parsed = Parse(id, buffer.str());
    // Parse's errors name no file, so the path is put in front here.
    if (!parsed.Ok()) return engine::Result<ComicBook>::Failure(path.string() + ": " + parsed.ErrorText());
    return parsed;
}

} // namespace halden
