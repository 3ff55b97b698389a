#pragma once
// AgotamientoDisplay: runs the burnout test's statements one at a time. The value button the
// student taps for a statement counts for that statement's factor; after the series it shows
// "Gracias" and the continue control, which hands the three sums to the result screen.
//
// The last entry of `pregunta` closes the series and is never asked: a list of n entries asks
// n − 1 statements.
//
// Each statement counts once, with the value the student chose for it: going back and forward
// again replaces its value instead of adding it again, and a statement left without a choice
// counts nothing (the next control is usable only once a value is chosen, when `siguiente` is set).

#include "assessment/burnout/PreguntaSetings.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/ToggleGroup.h"

#include <optional>
#include <vector>

namespace halden::Lumo::chatbot::Covid {

class TestAnswers;

class AgotamientoDisplay : public engine::Component {
public:
    AgotamientoDisplay();
    AgotamientoDisplay(const AgotamientoDisplay&) = default;
    const char* TypeName() const override { return "AgotamientoDisplay"; }

    engine::Ref<TestAnswers> testAnswers;
    std::vector<TestAgotamiento> pregunta;
    engine::Ref<engine::Text> TextoPregunta;
    engine::Ref<engine::Text> Respuesta;
    engine::Ref<engine::Text> numerador;
    engine::Ref<engine::Object> Continuar;
    engine::Ref<engine::Object> PreguntasBtn;
    engine::Ref<engine::Object> PreguntasInput;
    engine::Ref<engine::InputField> InputFielPregunta;
    // The next control and the value toggles, when the scene has them: the next control waits for
    // a choice, and the toggles show the value chosen earlier for a statement shown again.
    engine::Ref<engine::Button> siguiente;
    engine::Ref<engine::ToggleGroup> valores;
    std::string gracias;

    int btnValue = 0;
    int agotamiento = 0, cinismo = 0, eficacia = 0;
    int pg = 0;

    // A value button was tapped for the current statement.
    void Choose(int value);

    void inputNext();
    void inputBack();
    void TipoPregunta();
    void SendAnswers();
    void Iniciar();
    void CheckControles();
    void checkQuestion();
    void AsingQuestion();
    void Fin();

protected:
    void Start() override;
    void Update() override;

private:
    void Recount();
    std::vector<std::optional<int>> chosen_;
    bool tapped_ = false;
    bool finished_ = false;
};

} // namespace halden::Lumo::chatbot::Covid
