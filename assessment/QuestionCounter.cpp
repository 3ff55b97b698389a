/*
 * Rewrites the counter text only when the question index changes. The index counts from 0, so
 * index 2 of 12 questions gives n = 3 and total = 12.
 */
#include "assessment/QuestionCounter.h"

#include "platform/content/Content.h"

namespace halden {

void QuestionCounter::Update() {
    QuestionBehaviour* q = questions.Get();
    engine::Text* t = text.Get();
    if (!q || !t || q->currentIndexQuestion == shown_) return;
    shown_ = q->currentIndexQuestion;
    t->SetText(platform::Content::Format(formatKey, {{"n", std::to_string(shown_ + 1)}, {"total", std::to_string(q->Questions.size())}}));
}

} // namespace halden
