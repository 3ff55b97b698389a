#pragma once
// NumbersHandler: the form that edits the support contacts. While it is shown, every change of
// its four fields (the message and the three numbers) stores the whole record at once, so
// leaving the screen at any moment keeps what was typed.

#include "contacts/NumbersPhones.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"

#include <vector>

namespace halden {

class NumbersHandler : public engine::Component {
public:
    NumbersHandler() = default;
    // A copy takes the fields, not the connections of the form it was copied from.
    NumbersHandler(const NumbersHandler& o)
        : engine::Component(o), textFieldMessage(o.textFieldMessage), textFieldNum(o.textFieldNum), textFieldNum1(o.textFieldNum1),
          textFieldNum2(o.textFieldNum2), submitNumbers(o.submitNumbers), numbersContacts(o.numbersContacts) {}
    const char* TypeName() const override { return "NumbersHandler"; }

    engine::Ref<engine::InputField> textFieldMessage;
    engine::Ref<engine::InputField> textFieldNum;
    engine::Ref<engine::InputField> textFieldNum1;
    engine::Ref<engine::InputField> textFieldNum2;
    engine::Ref<engine::Button> submitNumbers;
    NumbersPhones numbersContacts;

    // Hides the form.
    void CorrectSettings();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void GetNumbersJson();
    void SetNumbersJson();

    std::vector<engine::ScopedConnection> listeners_;
};

} // namespace halden
