#pragma once
// InputFieldCaret: draws the caret and the selection of an InputField over the lines of its text
// component. The field adds it next to its text; it takes no hits. In a scrolled single-line
// field it draws only over the part of the text that shows (InputField::TextViewport).

#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace engine {

class InputField;

class InputFieldCaret : public Graphic {
public:
    InputFieldCaret() { raycastTarget = false; }
    InputFieldCaret(const InputFieldCaret&) = default;
    const char* TypeName() const override { return "InputFieldCaret"; }

    Ref<InputField> field;

    void Draw(UiDrawContext& context) override;
};

} // namespace engine
