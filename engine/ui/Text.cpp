#include "engine/ui/Text.h"

namespace engine {

// Layout and drawing arrive with TextLayout; until then a text measures as empty.
float Text::preferredWidth() const { return 0; }
float Text::preferredHeight() const { return 0; }
int Text::cachedFontSize() const { return fontSize; }
int Text::LineCount() const { return 0; }
Vector2 Text::CaretPosition(int, float* height) const {
    if (height) *height = float(fontSize);
    return {};
}
int Text::CaretIndexAt(Vector2) const { return 0; }
int Text::CharacterCount() const { return 0; }
void Text::Draw(UiDrawContext&) {}

} // namespace engine
