/*
 * Fills the form from the stored record when it is enabled, then writes the whole record back on
 * each edit of the four fields. Filling comes before connecting, and disabling drops the
 * connections, so edits are stored only between the two. The listeners hold a Ref to the form and
 * check it before use.
 */
#include "contacts/NumbersHandler.h"

#include "core/DataSaver.h"
#include "engine/core/Object.h"

namespace halden {

void NumbersHandler::OnEnable() { GetNumbersJson(); }

void NumbersHandler::OnDisable() { listeners_.clear(); }

void NumbersHandler::CorrectSettings() { GetObject()->SetActive(false); }

void NumbersHandler::GetNumbersJson() {
    numbersContacts = NumbersPhones::LoadStored();
    // With nothing stored the fields keep the text they already have.
    if (!DataSaver::LoadNumbersJsonData().empty()) {
        if (auto* f = textFieldMessage.Get()) f->SetTextWithoutNotify(numbersContacts.textMessage);
        engine::InputField* fields[] = {textFieldNum.Get(), textFieldNum1.Get(), textFieldNum2.Get()};
        for (int i = 0; i < 3; ++i)
            if (fields[i]) fields[i]->SetTextWithoutNotify(numbersContacts.numbers[i]);
    }
    // Emptied first, so that enabling again does not leave two connections on a field.
    listeners_.clear();
    for (auto* f : {textFieldMessage.Get(), textFieldNum.Get(), textFieldNum1.Get(), textFieldNum2.Get()})
        if (f) listeners_.push_back(f->onValueChanged.Connect([self = engine::Ref<NumbersHandler>(this)](std::string) {
            if (NumbersHandler* h = self.Get()) h->SetNumbersJson();
        }));
}

void NumbersHandler::SetNumbersJson() {
    // A missing field reads as an empty text and is stored as one.
    auto textOf = [](const engine::Ref<engine::InputField>& f) { return f.Get() ? f.Get()->text() : std::string(); };
    numbersContacts.textMessage = textOf(textFieldMessage);
    numbersContacts.numbers = {textOf(textFieldNum), textOf(textFieldNum1), textOf(textFieldNum2)};
    NumbersPhones::Store(numbersContacts);
}

} // namespace halden
