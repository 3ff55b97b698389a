#pragma once
// Font: which typeface a text uses, by family name. The faces themselves (one per family, style
// and pixel size, with a fallback chain for glyphs a family lacks) are loaded by Fonts.

#include <string>

namespace engine {

class Font {
public:
    Font() = default;
    explicit Font(std::string family) : family_(std::move(family)) {}
    // The app's text face.
    static Font Default() { return Font(); }

    const std::string& family() const { return family_; }
    bool operator==(const Font&) const = default;

private:
    std::string family_ = "DejaVu Sans";
};

} // namespace engine
