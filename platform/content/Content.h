#pragma once
// Content: every word a student reads, looked up by key in the Spanish content files of
// assets/content/ (one JSON file per subsystem: start.json, menu.json, ...).
//
// A key is the file's name, a dot and the path of the text inside the file, its members joined
// by dots: "start.signUp.title" is `title` inside `signUp` in start.json. A text is a JSON string;
// an array of strings is a list (`List`), for content such as question lists. A text may hold
// placeholders in braces, "¡Bienvenido! {name}", that `Format` fills in.
//
// Files are read on first use and kept for the run. A missing file, a missing key or a value of
// the wrong type is a fault of the content, not of the student: it is logged as an error and the
// key itself is shown, so the screen still works. In strict mode (every test executable but the
// engine's switches it on, tests/StrictContent.cpp) it throws std::out_of_range instead, so a
// missing text fails the test that shows it.
//
// Content is read on the main thread only.

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class Content {
public:
    Content() = delete;

    static const std::string& Text(std::string_view key);
    static std::vector<std::string> List(std::string_view key);
    // The text with each "{name}" of `values` replaced by its value, in one pass (a value that
    // holds braces is not filled in again); a placeholder without a value stays as it is.
    static std::string Format(std::string_view key,
                              std::initializer_list<std::pair<std::string_view, std::string_view>> values);
    // True when the key names a text (no error when it does not).
    static bool Has(std::string_view key);

    static void SetStrict(bool strict);
    static bool Strict();

    // The folder of the content files; by default the assets folder's content/.
    static void SetFolder(std::filesystem::path folder);
    static std::filesystem::path Folder();
    // Forgets the files read so far (tests that write their own content files).
    static void ClearCache();
};

} // namespace platform
