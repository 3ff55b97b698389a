// A comic's content file (assets/content/comics/*.json): what parses holds a readable comic
// (pages with a speaker and a text, artwork names that are plain object names).
#include "games/comics/ComicBook.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto book = halden::ComicBook::Parse("fuzz", std::string_view(reinterpret_cast<const char*>(data), size));
    if (!book) return 0;
    const auto& b = book.Value();
    if (b.pages.empty() || b.pages.size() > halden::ComicBook::kMaxPages || b.title.empty()) std::abort();
    for (const auto& page : b.pages) {
        if (page.nameCharacter.empty() || page.texto.empty() || page.texto.size() > halden::ComicBook::kMaxText) std::abort();
        for (char c : page.artwork)
            if (c == '/' || c == '.' || c == '\\') std::abort();
    }
    return 0;
}
