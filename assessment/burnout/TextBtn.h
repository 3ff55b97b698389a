#pragma once
// TextBtn: one value button of the burnout test; tapping it chooses its value for the statement
// shown (setText).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace halden::Lumo::chatbot::Covid {

class AgotamientoDisplay;

class TextBtn : public engine::Component {
public:
    TextBtn() = default;
    TextBtn(const TextBtn&) = default;
    const char* TypeName() const override { return "TextBtn"; }

    // The value this button passes.
    int value = 0;
    engine::Ref<AgotamientoDisplay> agotamientoDisplay;

    void setText(int BtnVal);

protected:
    void Start() override;
};

} // namespace halden::Lumo::chatbot::Covid
