/*
 * Turns the fields of the notepad into a note and back. Typing calls UpdateButtons through the
 * listeners set in Start, and the Has... and Can... queries decide which buttons work. Edit loads
 * a card and remembers it in noteInEdition_, the state that separates changing a note from writing
 * a new one. UpdateNote or DeleteNote then acts on that card, and OnDisable drops it. Widget
 * references are checked before use, so a scene may leave some out.
 */
#include "diary/Notepad.h"

#include "engine/core/Object.h"
#include "platform/text/TextUtil.h"

namespace halden {

using platform::TextUtil;

namespace {
std::string TextOf(const engine::Ref<engine::InputField>& field) {
    const engine::InputField* f = field.Get();
    return f ? f->text() : std::string();
}
} // namespace

std::string Notepad::InputNote() const { return TextOf(inputNote); }
std::string Notepad::InputLocation() const { return TextOf(inputLocation); }
std::string Notepad::InputTitle() const { return TextOf(inputTitle); }

// Null when there is no place field or when its placeholder is not a Text; callers then leave the
// placeholder alone.
engine::Text* Notepad::LocationPlaceholder() const {
    const engine::InputField* f = inputLocation.Get();
    return f ? dynamic_cast<engine::Text*>(f->placeholder.Get()) : nullptr;
}

bool Notepad::HasTitle() const { return IsNoteInEdition() || !TextUtil::IsNullOrWhiteSpace(InputTitle()); }
// An open card counts as having a place although the input is empty: Edit shows the card's place
// as the placeholder, not as typed text.
bool Notepad::HasLocation() const { return IsNoteInEdition() || !TextUtil::IsNullOrWhiteSpace(InputLocation()); }
bool Notepad::HasNoteChanged() const {
    const Note* card = NoteInEdition();
    // Without an open card there is nothing to compare with, so a new note counts as changed.
    return !card || InputNote() != card->NoteText();
}
bool Notepad::CanSave() const { return !TextUtil::IsNullOrWhiteSpace(InputNote()) && HasLocation() && HasNoteChanged(); }

void Notepad::Awake() {
    // Has to be read before Clear, which writes this default back into the placeholder.
    if (engine::Text* placeholder = LocationPlaceholder()) defaultPlaceholderLocation = placeholder->text;
    Clear();
}

void Notepad::Start() {
    UpdateButtons();
    auto update = [](Notepad& self, const std::string&) { self.UpdateButtons(); };
    for (auto* field : {inputNote.Get(), inputLocation.Get(), inputTitle.Get()})
        if (field) field->onValueChanged.AddListener(this, update);
}

void Notepad::OnDisable() {
    Clear();
    noteInEdition_ = {};
}

void Notepad::UpdateButtons() {
    if (engine::Button* b = btnSave.Get()) b->interactable = CanSave();
    if (engine::Button* b = btnRemove.Get()) b->interactable = IsNoteInEdition();
}

void Notepad::Clear() {
    if (engine::Text* placeholder = LocationPlaceholder()) placeholder->text = defaultPlaceholderLocation;
    if (engine::Text* t = txtDate.Get()) t->text.clear();
    if (engine::InputField* f = inputNote.Get()) f->SetText("");
    if (engine::InputField* f = inputLocation.Get()) {
        f->readOnly = false;
        f->SetText("");
    }
    UpdateButtons();
}

void Notepad::Edit(Note* card) {
    if (!card) return;
    // Shown before it is filled: Awake clears the fields, so if this activation is what runs it,
    // text set earlier would be lost.
    GetObject()->SetActive(true);
    noteInEdition_ = engine::Ref<Note>(card);
    if (engine::InputField* f = inputNote.Get()) f->SetText(card->NoteText());
    if (engine::InputField* f = inputTitle.Get()) f->SetText(card->Title());
    if (engine::InputField* f = inputLocation.Get()) {
        f->SetText("");
        f->readOnly = true;
    }
    if (engine::Text* placeholder = LocationPlaceholder()) placeholder->text = card->Location();
    if (engine::Text* t = txtDate.Get()) t->text = card->Date();
    UpdateButtons();
}

void Notepad::UpdateNote() {
    Note* card = NoteInEdition();
    // Unchanged text adds no change line; the card then stays open until the notepad is hidden.
    if (!card || InputNote() == card->NoteText()) return;
    // Place and title come from the card, so whatever the title field holds is not taken over.
    card->CreateNote(InputNote(), card->Location(), card->Title());
    noteInEdition_ = {};
}

void Notepad::DeleteNote() {
    if (Note* card = NoteInEdition()) engine::Object::Destroy(card->GetObject());
    GetObject()->SetActive(false);
}

} // namespace halden
