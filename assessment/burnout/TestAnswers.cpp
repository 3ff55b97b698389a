/*
 * Turns three factor sums into grades from 0 to 2 and uses each grade as the index into that
 * factor's titles and recommendations. The sums are public fields filled from outside, as
 * AgotamientoDisplay does. The Rta methods grade again before reading their index, so they do not
 * depend on Update having run since the sums changed.
 */
#include "assessment/burnout/TestAnswers.h"

#include "platform/content/Content.h"

namespace halden::Lumo::chatbot::Covid {

namespace {
// Both tops are inclusive. With 9 and 19, a sum of 9 gives 0, 10 gives 1 and 20 gives 2. A
// negative sum fails both tests and gives 2 as well, so the result is a valid index into three
// entries.
int Grade3(int sum, int top0, int top1) {
    if (sum >= 0 && sum <= top0) return 0;
    if (sum > top0 && sum <= top1) return 1;
    return 2;
}
void Set(const engine::Ref<engine::Text>& t, const std::string& s) {
    if (engine::Text* text = t.Get()) text->SetText(s);
}
std::array<std::string, 3> Texts(const std::string& key) {
    std::vector<std::string> list = platform::Content::List(key);
    // A shorter list is padded with empty strings and a longer one is cut, so the three reads
    // below stay in bounds.
    list.resize(3);
    return {list[0], list[1], list[2]};
}
} // namespace

TestAnswers::TestAnswers()
    : titulCinismo(Texts("burnout.titles.cinismo")),
      titulAgotamiento(Texts("burnout.titles.agotamiento")),
      titulEficacia(Texts("burnout.titles.eficacia")),
      textCinismo(Texts("burnout.recommendations.cinismo")),
      textAgotamiento(Texts("burnout.recommendations.agotamiento")),
      textEficacia(Texts("burnout.recommendations.eficacia")) {}

int TestAnswers::GradeAgotamiento(int sum) { return Grade3(sum, 9, 19); }
int TestAnswers::GradeCinismo(int sum) { return Grade3(sum, 8, 16); }
int TestAnswers::GradeEficacia(int sum) { return Grade3(sum, 12, 24); }

void TestAnswers::Grade() {
    indexAgotamiento = GradeAgotamiento(agotamiento);
    indexCinismo = GradeCinismo(cinismo);
    indexEficacia = GradeEficacia(eficacia);
}

// Keeps the public index fields current even when no Rta method runs.
void TestAnswers::Update() { Grade(); }

void TestAnswers::RtaAgotamiento() {
    Grade();
    Set(tituloAgotamiento, platform::Content::Format("burnout.result.agotamiento", {{"title", titulAgotamiento[size_t(indexAgotamiento)]}}));
    Set(textoAgotamiento, textAgotamiento[size_t(indexAgotamiento)]);
}

void TestAnswers::RtaCinismo() {
    Grade();
    Set(tituloCinismo, platform::Content::Format("burnout.result.cinismo", {{"title", titulCinismo[size_t(indexCinismo)]}}));
    Set(textoCinismo, textCinismo[size_t(indexCinismo)]);
}

void TestAnswers::RtaEficacia() {
    Grade();
    Set(tituloEficacia, platform::Content::Format("burnout.result.eficacia", {{"title", titulEficacia[size_t(indexEficacia)]}}));
    Set(textoEficacia, textEficacia[size_t(indexEficacia)]);
}

} // namespace halden::Lumo::chatbot::Covid
