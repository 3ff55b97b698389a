#pragma once
// ComicBook: one comic as its content file describes it (assets/content/comics/<id>.json): its
// title and one-line description, the second character of its farewell, whether its subject may
// leave a student at risk (the screen then offers the helplines), and its pages.
//
// File form:
//   { "title": "...", "description": "...", "emoji": "📚", "character": "mateo", "atRisk": false,
//     "pages": [ { "name": "Mateo", "character": "mateo", "emotion": "ansiedad", "text": "..." }, ... ] }
// A page's artwork is "<character>-<emotion>": the picture of that character feeling that
// emotion. Character and emotion names are lower-case letters and "_" only, so that they can
// name objects and pictures.

#include "games/comics/Comic.h"
#include "engine/core/Result.h"

#include <string>
#include <string_view>
#include <vector>

namespace halden {

struct ComicBook {
    std::string id;
    std::string title;
    std::string description;
    std::string emoji;
    std::string character;
    bool atRisk = false;
    std::vector<Comic> pages;

    static constexpr size_t kMaxPages = 40;
    static constexpr size_t kMaxText = 2000;

    // Parses a file's text; a damaged or incomplete file is an error that names what is wrong.
    static engine::Result<ComicBook> Parse(std::string_view id, std::string_view json);
    // Reads comics/<id>.json from the content folder.
    static engine::Result<ComicBook> Load(std::string_view id);
    // The artwork name of a character feeling an emotion.
    static std::string Artwork(std::string_view character, std::string_view emotion);
};

} // namespace halden
