#include "engine/ui/InputFieldCaret.h"

#include "engine/core/RectTransform.h"
#include "engine/render/UiDrawContext.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <optional>

namespace engine {

namespace {
// `band` cut to the columns [left, right]; false when nothing of it is left.
bool ClipColumns(Rect& band, float left, float right) {
    const float x0 = std::max(band.xMin(), left), x1 = std::min(band.xMax(), right);
    if (x1 <= x0) return false;
    band.x = x0;
    band.width = x1 - x0;
    return true;
}
} // namespace

void InputFieldCaret::Draw(UiDrawContext& context) {
    InputField* f = field.Get();
    if (!f || !f->isFocused()) return;
    Text* t = f->textComponent.Get();
    if (!t || !t->IsActiveAndEnabled()) return;
    const float alpha = EffectiveAlpha();
    // What shows of a scrolled single-line text; the caret may stand half its width beyond
    // either edge so that it shows whole at the start and at the end of the text.
    const std::optional<Rect> viewport = f->TextViewport();
    const float left = viewport ? viewport->xMin() : -1e30f, right = viewport ? viewport->xMax() : 1e30f;
    UiMesh mesh;
    if (f->HasSelection()) {
        Color c = f->selectionColor;
        c.a *= alpha;
        int a = std::min(f->caretPosition(), f->selectionAnchorPosition());
        int b = std::max(f->caretPosition(), f->selectionAnchorPosition());
        // One band per line: the caret positions of a line share their height on screen.
        int start = a;
        float height = 0;
        Vector2 first = t->CaretPosition(start, &height);
        for (int i = a + 1; i <= b; ++i) {
            float h = 0;
            Vector2 p = t->CaretPosition(i, &h);
            bool lineEnds = p.y != first.y;
            if (lineEnds || i == b) {
                float lineRight = lineEnds ? t->CaretPosition(i - 1).x + height * 0.3f : p.x;
                Rect band{first.x, first.y, std::max(lineRight - first.x, 1.0f), height};
                if (ClipColumns(band, left, right)) mesh.AddQuad(band, {0, 0, 1, 1}, c);
                start = i;
                first = p;
                height = h;
            }
        }
    } else if (f->CaretVisible()) {
        Color c = f->caretColor;
        c.a *= alpha;
        float height = 0;
        Vector2 p = t->CaretPosition(f->caretPosition(), &height);
        Rect bar{p.x - f->caretWidth / 2, p.y, f->caretWidth, height};
        if (ClipColumns(bar, left - f->caretWidth / 2, right + f->caretWidth / 2)) mesh.AddQuad(bar, {0, 0, 1, 1}, c);
    }
    if (!mesh.IsEmpty()) context.DrawMesh(*t->GetRectTransform(), mesh, nullptr);
}

} // namespace engine
