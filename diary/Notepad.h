#pragma once
// Notepad: the editor of the diary. It writes a new note (text, place and an optional title) or
// shows a card's note to change its text or delete it; a card's place and title are kept.
//
// Buttons: save is usable when the text holds more than blanks, a place is given (or a card is
// open) and the text differs from the open card's; remove is usable while a card is open.
// Hiding the notepad clears it (the title field keeps its text) and ends the editing.

#include "diary/Note.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

#include <string>

namespace halden {

class Notepad : public engine::Component {
public:
    Notepad() = default;
    Notepad(const Notepad&) = default;
    const char* TypeName() const override { return "Notepad"; }

    engine::Ref<engine::Button> btnSave;
    engine::Ref<engine::Button> btnRemove;
    engine::Ref<engine::InputField> inputNote;
    engine::Ref<engine::InputField> inputLocation;
    engine::Ref<engine::InputField> inputTitle;
    engine::Ref<engine::Text> txtDate;
    // The place field's own placeholder, read when the notepad is created.
    std::string defaultPlaceholderLocation;

    std::string InputNote() const;
    std::string InputLocation() const;
    std::string InputTitle() const;
    Note* NoteInEdition() const { return noteInEdition_.Get(); }
    bool IsNoteInEdition() const { return NoteInEdition() != nullptr; }
    bool HasTitle() const;
    bool HasLocation() const;
    bool HasNoteChanged() const;
    // What the save button needs (see above).
    bool CanSave() const;

    // Shows the notepad with the card's note.
    void Edit(Note* card);
    // Gives the open card the typed text (a new change line) when it differs; ends the editing.
    void UpdateNote();
    // Destroys the open card's object and hides the notepad.
    void DeleteNote();
    void UpdateButtons();

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;

private:
    void Clear();
    engine::Text* LocationPlaceholder() const;

    engine::Ref<Note> noteInEdition_;
};

} // namespace halden
