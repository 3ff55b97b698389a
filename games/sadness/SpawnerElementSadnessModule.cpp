/*
 * Ties an input field, its add button and a list of cards together. Awake subscribes to the
 * field's changes, and CreateElement turns the current text into a card when it is called.
 */
#include "games/sadness/SpawnerElementSadnessModule.h"

#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace halden {

void SpawnerElementSadnessModule::Awake() {
    engine::InputField* field = inputFieldMoment.Get();
    if (!field) return;
    inputChanged_ = field->onValueChanged.Connect([this](std::string text) { CheckLengthText(text); });
    // The subscription reports later changes only, so the button's first state is set here from
    // the text already in the field.
    CheckLengthText(field->text());
}

void SpawnerElementSadnessModule::CheckLengthText(const std::string& text) {
    if (engine::Button* add = btnSubmitAnswer.Get()) add->interactable = !text.empty();
}

engine::Object* SpawnerElementSadnessModule::CreateElement() {
    engine::InputField* field = inputFieldMoment.Get();
    engine::Object* list = contentLayout.Get();
    if (!field || !list || !cardTemplate || field->text().empty()) return nullptr;
    engine::Object* card = engine::Object::Instantiate(cardTemplate.Get(), list);
    card->SetActive(true);
    if (engine::Text* label = card->GetComponentInChildren<engine::Text>(true)) label->SetText(field->text());
    // Cleared only after the label has taken its text from the field.
    field->SetText("");
    card->SetAsFirstSibling();
    return card;
}

} // namespace halden
