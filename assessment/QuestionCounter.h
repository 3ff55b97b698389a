#pragma once
// QuestionCounter: shows which question of the screen's QuestionBehaviour is on screen
// ("Pregunta 3 de 12"), from a content text with the placeholders {n} and {total}.

#include "assessment/QuestionBehaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

#include <string>

namespace halden {

class QuestionCounter : public engine::Component {
public:
    QuestionCounter() = default;
    QuestionCounter(const QuestionCounter&) = default;
    const char* TypeName() const override { return "QuestionCounter"; }

    engine::Ref<QuestionBehaviour> questions;
    engine::Ref<engine::Text> text;
    std::string formatKey;

protected:
    void Update() override;

private:
    int shown_ = -1;
};

} // namespace halden
