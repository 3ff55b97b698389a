// The burnout test: each statement's value counts once for its factor, the series ends with
// "Gracias", and the result screen grades the sums at the bands' edges.

#include "assessment/burnout/AgotamientoDisplay.h"
#include "assessment/burnout/TestAnswers.h"
#include "engine/core/Object.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace halden::Lumo::chatbot::Covid;
using engine::Object;

namespace {

// Each test builds its own series, then drives the runner through its public calls as the screen's
// buttons would. Sums are read from the runner; grades are read from the result screen, a separate
// component with sums of its own.
class Burnout : public ::testing::Test {
protected:
    // A runner over statements of the given types (plus the closing entry) and a result screen.
    void Build(std::vector<std::string> types) {
        // The controls and the result screen are created before the runner, so everything wired to
        // it already exists when it is added.
        h.Load([&](engine::Scene&) {
            Object* root = Object::CreateUI("Root");
            statement = Object::CreateUI("Statement", root)->AddComponent<engine::Text>();
            continuar = Object::CreateUI("Continue", root);
            buttons = Object::CreateUI("Buttons", root);
            written = Object::CreateUI("Written", root);
            Object* results = Object::CreateUI("Results", root);
            answers = results->AddComponent<TestAnswers>();
            // This order fixes the indices used below and in the grading test: even positions are
            // titles, odd ones the texts under them, in the order exhaustion, cynicism, efficacy.
            for (const char* name : {"AgTitle", "AgText", "CiTitle", "CiText", "EfTitle", "EfText"})
                texts.push_back(Object::CreateUI(name, results)->AddComponent<engine::Text>());
            answers->tituloAgotamiento = texts[0];
            answers->textoAgotamiento = texts[1];
            answers->tituloCinismo = texts[2];
            answers->textoCinismo = texts[3];
            answers->tituloEficacia = texts[4];
            answers->textoEficacia = texts[5];
            runner = root->AddComponent<AgotamientoDisplay>();
            // The last string of an entry is its type, which decides the factor that its value is
            // added to.
            for (size_t i = 0; i < types.size(); ++i)
                runner->pregunta.push_back({{std::to_string(i + 1), "Frase " + std::to_string(i + 1), "", types[i]}});
            // The empty entry closes the series: moving on to it shows "Gracias" instead of
            // another statement. Without it the last real statement would have no entry after it.
            runner->pregunta.push_back({});
            runner->TextoPregunta = statement;
            runner->Continuar = continuar;
            runner->PreguntasBtn = buttons;
            runner->PreguntasInput = written;
        });
        // One frame passes here, so the tests find "Frase 1" on show as soon as Build() returns.
        h.Step();
    }

    // Choosing only picks a value for the current statement; the tests call inputNext() before
    // they read a sum.
    void Tap(int value) { runner->Choose(value); }

    engine::testing::Harness h;
    AgotamientoDisplay* runner = nullptr;
    TestAnswers* answers = nullptr;
    engine::Text* statement = nullptr;
    Object* continuar = nullptr;
    Object* buttons = nullptr;
    Object* written = nullptr;
    std::vector<engine::Text*> texts;
};

} // namespace

TEST_F(Burnout, FourStatementsThenThanksWithTheContinueControl) {
    Build({"agotamiento", "cinismo", "eficacia", "agotamiento"});
    EXPECT_FALSE(continuar->ActiveSelf());
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(statement->text, "Frase " + std::to_string(i + 1));
        // The values are 2, 3, 4 and 5. Exhaustion owns the first and the last, hence 2 + 5 = 7
        // below, while cynicism gets 3 and efficacy 4.
        Tap(i + 2);
        runner->inputNext();
    }
    EXPECT_EQ(statement->text, "Gracias");
    EXPECT_TRUE(continuar->ActiveSelf());
    EXPECT_FALSE(buttons->ActiveSelf());
    EXPECT_EQ(runner->agotamiento, 2 + 5);
    EXPECT_EQ(runner->cinismo, 3);
    EXPECT_EQ(runner->eficacia, 4);
}

TEST_F(Burnout, GoingBackAndForwardCountsEachStatementOnceWithItsLastChoice) {
    Build({"agotamiento", "agotamiento", "cinismo"});
    Tap(6);
    runner->inputNext();
    Tap(4);
    runner->inputNext();
    runner->inputBack();  // back to the second statement
    EXPECT_EQ(statement->text, "Frase 2");
    runner->inputNext();  // forward without a new tap: its value stays 4, not 8
    // The sum is 6 + 4; adding the second statement again on the way forward would make it 14.
    EXPECT_EQ(runner->agotamiento, 10);
    runner->inputBack();
    Tap(1);
    runner->inputNext();  // a new choice replaces the old one
    // The old 4 is taken out before the 1 goes in: 10 - 4 + 1 = 7.
    EXPECT_EQ(runner->agotamiento, 7);
    // A choice must not outlive its statement: the 1 chosen just before would otherwise land in
    // cynicism here.
    runner->inputNext();  // the third statement left without a tap counts nothing
    EXPECT_EQ(runner->cinismo, 0) << "the previous value is not counted again";
}

TEST_F(Burnout, AWrittenStatementCountsForNoFactorAndShowsTheField) {
    Build({"escrita", "cinismo"});
    runner->TipoPregunta();
    EXPECT_FALSE(buttons->ActiveSelf());
    EXPECT_TRUE(written->ActiveSelf());
    // A value is chosen although the buttons are hidden, to prove that the type alone keeps it out
    // of the sums.
    Tap(6);
    runner->inputNext();
    EXPECT_EQ(runner->agotamiento + runner->cinismo + runner->eficacia, 0);
    // Moving on brings the buttons back by itself, with no second call of TipoPregunta() here.
    EXPECT_TRUE(buttons->ActiveSelf());
}

TEST_F(Burnout, BackOnTheFirstStatementChangesNothingAndRestartEmptiesTheSums) {
    Build({"cinismo", "cinismo"});
    runner->inputBack();
    EXPECT_EQ(runner->pg, 0);
    EXPECT_EQ(statement->text, "Frase 1");
    Tap(5);
    runner->inputNext();
    runner->Iniciar();
    EXPECT_EQ(runner->pg, 0);
    EXPECT_EQ(runner->cinismo, 0);
    // The 5 given before the restart must be gone for good: the sum ends at 2, not 7.
    Tap(2);
    runner->inputNext();
    EXPECT_EQ(runner->cinismo, 2);
}

TEST_F(Burnout, TheSumsAreHandedToTheResultScreen) {
    Build({"agotamiento", "cinismo", "eficacia"});
    // Three different values, so that two sums swapped on the way to the result screen would show.
    for (int v : {3, 4, 5}) {
        Tap(v);
        runner->inputNext();
    }
    runner->SendAnswers();
    EXPECT_EQ(answers->agotamiento, 3);
    EXPECT_EQ(answers->cinismo, 4);
    EXPECT_EQ(answers->eficacia, 5);
}

// The grading bands at their edges (sums of exhaustion, cynicism, efficacy) and what shows.
TEST_F(Burnout, TheResultScreenGradesAtTheBandsEdges) {
    Build({"agotamiento"});
    struct Case {
        int ag, ci, ef;
        const char *agTitle, *ciTitle, *efTitle;
        int agIndex, ciIndex, efIndex;
    };
    // Exhaustion changes band between 9 and 10 and between 19 and 20, cynicism between 8 and 9 and
    // between 16 and 17, efficacy between 12 and 13 and between 24 and 25. A sum of -1 takes index
    // 2 for all three.
    const Case cases[] = {
        {9, 9, 13, "Agotamiento - Bajo", "Cinismo - Medio", "Eficacia - Medio", 0, 1, 1},
        {20, 17, 0, "Agotamiento - Alto", "Cinismo - Alto", "Eficacia - Alto", 2, 2, 0},
        {10, 8, 25, "Agotamiento - Medio", "Cinismo - Bajo", "Eficacia - Bajo", 1, 0, 2},
        {19, 16, 24, "Agotamiento - Medio", "Cinismo - Medio", "Eficacia - Medio", 1, 1, 1},
        {0, 0, 12, "Agotamiento - Bajo", "Cinismo - Bajo", "Eficacia - Alto", 0, 0, 0},
        {-1, -1, -1, "Agotamiento - Alto", "Cinismo - Alto", "Eficacia - Bajo", 2, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.ag) + " " + std::to_string(c.ci) + " " + std::to_string(c.ef));
        answers->agotamiento = c.ag;
        answers->cinismo = c.ci;
        answers->eficacia = c.ef;
        // A frame runs with the new sums before the index is read; the three calls after it write
        // the titles and texts.
        h.Step();
        EXPECT_EQ(answers->indexAgotamiento, c.agIndex);
        answers->RtaAgotamiento();
        answers->RtaCinismo();
        answers->RtaEficacia();
        EXPECT_EQ(texts[0]->text, c.agTitle);
        EXPECT_EQ(texts[2]->text, c.ciTitle);
        EXPECT_EQ(texts[4]->text, c.efTitle);
        EXPECT_EQ(texts[1]->text, answers->textAgotamiento[size_t(c.agIndex)]);
        EXPECT_EQ(texts[3]->text, answers->textCinismo[size_t(c.ciIndex)]);
        EXPECT_EQ(texts[5]->text, answers->textEficacia[size_t(c.efIndex)]);
    }
    // Searching backwards from position 0 can match only at the start, so this checks how the text
    // begins.
    EXPECT_EQ(answers->textEficacia[2].rfind("Identificas con claridad", 0), 0u);
}
