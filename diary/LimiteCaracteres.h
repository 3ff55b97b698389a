#pragma once
// LimiteCaracteres: a text field with a character limit and a next button that is usable only
// while the field's text is not empty.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace halden {

class LimiteCaracteres : public engine::Component {
public:
    LimiteCaracteres() = default;
    LimiteCaracteres(const LimiteCaracteres&) = default;
    const char* TypeName() const override { return "LimiteCaracteres"; }

    engine::Ref<engine::Text> textInput;
    engine::Ref<engine::Button> btnNext;
    engine::Ref<engine::InputField> inputfieldLlenar;
    int motivationLimit = 0;

protected:
    void Start() override;
    void Update() override;
};

} // namespace halden
