#pragma once
// PreocupacionDisplay: the worry section's reflective questions, one at a time, with a typed
// answer. The back control is usable from the second question on; on the last question the
// continue control replaces the next control. Nothing typed is stored.

#include "assessment/worry/Pregunta.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

#include <vector>

namespace halden::lumo::preocupacion {

class PreocupacionDisplay : public engine::Component {
public:
    PreocupacionDisplay() = default;
    PreocupacionDisplay(const PreocupacionDisplay&) = default;
    const char* TypeName() const override { return "PreocupacionDisplay"; }

    std::vector<Pregunta> pregunta;
    engine::Ref<engine::Text> TextoPregunta;
    engine::Ref<engine::Text> Respuesta;
    engine::Ref<engine::Text> numerador;
    engine::Ref<engine::Object> hecho;
    engine::Ref<engine::Object> back;
    engine::Ref<engine::Object> Continuar;
    engine::Ref<engine::InputField> InputFielPregunta;
    int pg = 0;

    void btnNext();
    void btnBack();

protected:
    void Start() override;
    void Update() override;

private:
    void SetBackUsable(bool usable);
    void EmptyField();
};

} // namespace halden::lumo::preocupacion
