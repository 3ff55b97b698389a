#include "engine/ui/InputFieldCaret.h"

#include "engine/core/RectTransform.h"
#include "engine/render/UiDrawContext.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace engine {

void InputFieldCaret::Draw(UiDrawContext& context) {
    InputField* f = field.Get();
    if (!f || !f->isFocused()) return;
    Text* t = f->textComponent.Get();
    if (!t || !t->IsActiveAndEnabled()) return;
    const float alpha = EffectiveAlpha();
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
                float right = lineEnds ? t->CaretPosition(i - 1).x + height * 0.3f : p.x;
                mesh.AddQuad({first.x, first.y, std::max(right - first.x, 1.0f), height}, {0, 0, 1, 1}, c);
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
        mesh.AddQuad({p.x - f->caretWidth / 2, p.y, f->caretWidth, height}, {0, 0, 1, 1}, c);
    }
    if (!mesh.IsEmpty()) context.DrawMesh(*t->GetRectTransform(), mesh, nullptr);
}

} // namespace engine
