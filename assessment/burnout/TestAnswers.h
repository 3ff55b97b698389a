#pragma once
// TestAnswers: the burnout test's result screen. It grades each factor's sum every frame:
//
//   exhaustion  0–9 → 0, 10–19 → 1, otherwise 2     titles "Bajo", "Medio", "Alto"
//   cynicism    0–8 → 0, 9–16 → 1, otherwise 2      titles "Bajo", "Medio", "Alto"
//   efficacy    0–12 → 0, 13–24 → 1, otherwise 2    titles "Alto", "Medio", "Bajo"
//
// (the titles name the burnout level, so a low efficacy sum is "Alto"), and shows a factor's
// title and recommendation when one of RtaAgotamiento, RtaCinismo or RtaEficacia runs.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

#include <array>
#include <string>

namespace halden::Lumo::chatbot::Covid {

class TestAnswers : public engine::Component {
public:
    // The titles and recommendations start as the content's (burnout.json).
    TestAnswers();
    TestAnswers(const TestAnswers&) = default;
    const char* TypeName() const override { return "TestAnswers"; }

    int cinismo = 0, eficacia = 0, agotamiento = 0;
    int indexCinismo = 0, indexEficacia = 0, indexAgotamiento = 0;
    std::array<std::string, 3> titulCinismo, titulAgotamiento, titulEficacia;
    std::array<std::string, 3> textCinismo, textAgotamiento, textEficacia;
    engine::Ref<engine::Text> tituloCinismo, tituloAgotamiento, tituloEficacia;
    engine::Ref<engine::Text> textoCinismo, textoAgotamiento, textoEficacia;
    engine::Ref<engine::Object> panel;
    int panelActual = 0;

    static int GradeAgotamiento(int sum);
    static int GradeCinismo(int sum);
    static int GradeEficacia(int sum);

    void RtaAgotamiento();
    void RtaCinismo();
    void RtaEficacia();

protected:
    void Update() override;

private:
    void Grade();
};

} // namespace halden::Lumo::chatbot::Covid
