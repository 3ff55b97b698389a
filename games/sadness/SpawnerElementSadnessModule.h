#pragma once
// SpawnerElementSadnessModule: the form where the student writes a sad moment. The add button
// can be pressed only while the field holds text; adding makes a card from the template at the
// top of the list, with the text on it, and empties the field (which disables the button again).
//
// The cards live only as long as the screen: nothing here is stored.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class Button;
class InputField;
} // namespace engine

namespace halden {

class SpawnerElementSadnessModule : public engine::Component {
public:
    SpawnerElementSadnessModule() = default;
    SpawnerElementSadnessModule(const SpawnerElementSadnessModule& o)
        : Component(o), cardTemplate(o.cardTemplate), contentLayout(o.contentLayout), btnSubmitAnswer(o.btnSubmitAnswer),
          inputFieldMoment(o.inputFieldMoment) {}
    const char* TypeName() const override { return "SpawnerElementSadnessModule"; }

    // A stored element: a text among its children, a DraggableImageEventHandler, a
    // DragAttendantSadness and a 2D trigger area.
    engine::Ref<engine::Object> cardTemplate;
    engine::Ref<engine::Object> contentLayout;
    engine::Ref<engine::Button> btnSubmitAnswer;
    engine::Ref<engine::InputField> inputFieldMoment;

    // The add button's action; returns the new card (none when the field is empty).
    engine::Object* CreateElement();

protected:
    void Awake() override;

private:
    engine::ScopedConnection inputChanged_;

    void CheckLengthText(const std::string& text);
};

} // namespace halden
