/*
 * Builds, for a family, size and style, an ordered list of open faces and picks from it the face
 * for a code point. One shared state owns the faces for the run; the chains hold bare pointers to
 * them. Chain answers from its cache or assembles the list through OpenFace, which remembers both
 * opened faces and failures. Changing families or fallbacks drops the chains but keeps the faces,
 * so face pointers stay valid while chain references do not.
 */
#include "engine/render/Fonts.h"

#include "engine/core/Log.h"
#include "engine/sdl/SdlFont.h"

#include <fmt/format.h>

#include <map>
#include <memory>
#include <set>
#include <tuple>

namespace engine {

namespace {
constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/";

struct FontState {
    std::map<std::string, FontFamilyFiles> families{
        {"DejaVu Sans",
         {std::string(kDejaVu) + "DejaVuSans.ttf", std::string(kDejaVu) + "DejaVuSans-Bold.ttf",
          std::string(kDejaVu) + "DejaVuSans-Oblique.ttf", std::string(kDejaVu) + "DejaVuSans-BoldOblique.ttf"}},
    };
    std::vector<std::string> fallbacks{std::string(kDejaVu) + "DejaVuSans.ttf", "/usr/share/fonts/truetype/vlgothic/VL-Gothic-Regular.ttf"};
    // One face per file, size and synthetic style.
    std::map<std::tuple<std::string, int, bool, bool>, std::unique_ptr<SdlFont>> faces;
    // Holds file paths that did not open and, under a "family:" prefix, unknown families already
    // warned about.
    std::set<std::string> failed;
    std::map<std::tuple<std::string, int, int>, std::vector<SdlFont*>> chains;
};

FontState& State() {
    static FontState state;
    return state;
}

SdlFont* OpenFace(const std::string& file, int size, bool bold, bool italic) {
    auto& state = State();
    auto key = std::make_tuple(file, size, bold, italic);
    if (auto it = state.faces.find(key); it != state.faces.end()) return it->second.get();
    // Failure is kept per file, so a bad file is neither retried nor logged again at another size
    // or style.
    if (state.failed.count(file)) return nullptr;
    auto font = SdlFont::Open(file, size, bold, italic);
    if (!font) {
        state.failed.insert(file);
        LogError(fmt::format("Font {} cannot be opened: {}", file, font.ErrorText()));
        return nullptr;
    }
    SdlFont* raw = font.Value().get();
    state.faces[key] = std::move(font.Value());
    return raw;
}
} // namespace

const std::vector<SdlFont*>& Fonts::Chain(const Font& font, int pixelSize, FontStyle style) {
    auto& state = State();
    // Clamping before the key is made lets sizes 0 and 1 share one entry.
    pixelSize = std::clamp(pixelSize, 1, 1000);
    auto key = std::make_tuple(font.family(), pixelSize, int(style));
    if (auto it = state.chains.find(key); it != state.chains.end()) return it->second;

    const bool bold = style == FontStyle::Bold || style == FontStyle::BoldAndItalic;
    const bool italic = style == FontStyle::Italic || style == FontStyle::BoldAndItalic;
    std::vector<SdlFont*> chain;
    // Skips failed faces and repeats: regular DejaVu Sans is both family file and first default
    // fallback, and both requests return the same pointer.
    auto add = [&](SdlFont* f) {
        if (f && std::find(chain.begin(), chain.end(), f) == chain.end()) chain.push_back(f);
    };
    auto family = state.families.find(font.family());
    if (family == state.families.end()) {
        if (!state.failed.count("family:" + font.family())) {
            state.failed.insert("family:" + font.family());
            LogWarning(fmt::format("Font family {} is unknown; texts use DejaVu Sans", font.family()));
        }
        family = state.families.find("DejaVu Sans");
    }
    if (family != state.families.end()) {
        const FontFamilyFiles& f = family->second;
        const std::string& own = bold && italic ? f.boldItalic : bold ? f.bold : italic ? f.italic : f.regular;
        // A file drawn for the style is opened plain, since synthetic bold on a bold face would
        // thicken it twice.
        if (!own.empty()) add(OpenFace(own, pixelSize, false, false));
        else add(OpenFace(f.regular, pixelSize, bold, italic));
    }
    for (const std::string& file : state.fallbacks) add(OpenFace(file, pixelSize, bold, italic));
    // Map nodes do not move on insertion, so this reference lasts until the chains are cleared.
    return state.chains[key] = std::move(chain);
}

SdlFont* Fonts::FaceFor(const std::vector<SdlFont*>& chain, char32_t codepoint) {
    for (SdlFont* f : chain)
        if (f->HasGlyph(codepoint)) return f;
    return chain.empty() ? nullptr : chain.front();
}

void Fonts::RegisterFamily(const std::string& family, const FontFamilyFiles& files) {
    State().families[family] = files;
    State().chains.clear();
}

void Fonts::SetFallbackFiles(std::vector<std::string> files) {
    State().fallbacks = std::move(files);
    State().chains.clear();
}

} // namespace engine
