// The questionnaires' content files: the app's own load and make their four ranges reachable;
// damaged files are refused with a reason instead of giving a questionnaire.

#include "assessment/Questionnaire.h"

#include <gtest/gtest.h>

#include <numeric>

using halden::AnswerAlertType;
using halden::Questionnaire;

// Checks questionnaires from two sides. Each id that Ids() offers goes through Load, and the
// points of its questions are compared with its thresholds; then Parse gets one good text and a
// list of damaged ones. Both calls give a result that must be asked Ok() first, with Value() read
// on success and ErrorText() on failure.
TEST(QuestionnaireFiles, EveryOfferedQuestionnaireLoadsWithReachableRanges) {
    const auto ids = Questionnaire::Ids();
    ASSERT_GE(ids.size(), 3u);
    for (const std::string& id : ids) {
        SCOPED_TRACE(id);
        auto q = Questionnaire::Load(id);
        ASSERT_TRUE(q.Ok()) << q.ErrorText();
        const Questionnaire& v = q.Value();
        EXPECT_GE(v.questions.size(), 10u);
        EXPECT_LE(v.questions.size(), 15u);
        int total = 0;
        bool red = false, orange = false;
        for (const auto& question : v.questions) {
            // Adds up the score of a student who gives the flagged answer everywhere. It is
            // compared with the thresholds below, so changing one question's points means changing
            // the ranges too.
            total += question.wrongAnwser.scoreAnswer;
            red = red || question.wrongAnwser.answerAlertType == AnswerAlertType::Red;
            orange = orange || question.wrongAnwser.answerAlertType == AnswerAlertType::Orange;
            EXPECT_EQ(question.correctAnwser.typeAnswer, halden::AnswerType::No);
        }
        EXPECT_TRUE(red && orange) << "flagged answers lead to the orange and the red range";
        EXPECT_EQ(v.thresholdYellow.x, 1);
        // The ranges hold whole scores with both ends included, so yellow 1 to 2 needs orange to
        // begin at 3. A score of 0 lies below all three.
        EXPECT_EQ(v.thresholdOrange.x, v.thresholdYellow.y + 1) << "no gap between the ranges";
        EXPECT_EQ(v.thresholdRed.x, v.thresholdOrange.y + 1);
        EXPECT_EQ(float(total), v.thresholdRed.y) << "every Sí fills the thermometer exactly";
    }
}

TEST(QuestionnaireFiles, DamagedFilesAreRefusedWithAReason) {
    const std::string good = R"({"title":"t","intro":"i","ranges":{"yellow":[1,2],"orange":[3,4],"red":[5,6]},
        "rangeTexts":{"green":"g","yellow":"y","orange":"o","red":"r"},"questions":[{"text":"¿?","points":1,"alert":"Red"}]})";
    // The good text must pass first, or the refusals below would prove nothing. It has one
    // question worth 1 point while red ends at 6, so Parse checks neither the number of questions
    // nor their total; only the test above does.
    ASSERT_TRUE(Questionnaire::Parse("x", good).Ok()) << Questionnaire::Parse("x", good).ErrorText();
    // Only the empty text is not JSON. The others parse, and are refused for their content, such
    // as a yellow range running from 2 to 1 or an alert named Purple.
    const char* bad[] = {
        "",
        "[]",
        "{\"title\": 3}",
        R"({"title":"t","intro":"i","ranges":{"yellow":[2,1],"orange":[3,4],"red":[5,6]},"rangeTexts":{"green":"g","yellow":"y","orange":"o","red":"r"},"questions":[{"text":"a","points":1}]})",
        R"({"title":"t","intro":"i","ranges":{"yellow":[1,2],"orange":[3,4],"red":[5,6]},"rangeTexts":{"green":"g","yellow":"y","orange":"o","red":"r"},"questions":[]})",
        R"({"title":"t","intro":"i","ranges":{"yellow":[1,2],"orange":[3,4],"red":[5,6]},"rangeTexts":{"green":"g","yellow":"y","orange":"o","red":"r"},"questions":[{"text":"a","points":-1}]})",
        R"({"title":"t","intro":"i","ranges":{"yellow":[1,2],"orange":[3,4],"red":[5,6]},"rangeTexts":{"green":"g","yellow":"y","orange":"o","red":"r"},"questions":[{"text":"a","points":1,"alert":"Purple"}]})",
        R"({"title":"t","intro":"i","ranges":{"yellow":[1,2],"orange":[3,4],"red":[5,6]},"rangeTexts":{"green":"g"},"questions":[{"text":"a","points":1}]})",
        R"({"title":"t","intro":"i","secondsPerQuestion":-5,"ranges":{"yellow":[1,2],"orange":[3,4],"red":[5,6]},"rangeTexts":{"green":"g","yellow":"y","orange":"o","red":"r"},"questions":[{"text":"a","points":1}]})",
    };
    for (const char* text : bad) {
        auto parsed = Questionnaire::Parse("x", text);
        EXPECT_FALSE(parsed.Ok()) << text;
        // EXPECT does not end the test, so the reason is asked for only when there is one.
        if (!parsed.Ok()) EXPECT_FALSE(parsed.ErrorText().empty());
    }
    EXPECT_FALSE(Questionnaire::Load("no-existe").Ok());
}
