#pragma once
// Note: one card of the diary list: its two date lines, a preview of its text and the card's own
// button (a tap opens the note in the notepad). A template placed under the list's content is
// copied for every note.

#include "diary/NoteData.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <string>

namespace halden {

class Note : public engine::Component {
public:
    Note() = default;
    Note(const Note&) = default;
    const char* TypeName() const override { return "Note"; }

    engine::Ref<engine::Text> txtDate;
    engine::Ref<engine::Text> txtNote;
    int maxCharsInNotePreview = 70;

    const std::string& NoteText() const { return note_; }
    engine::Button* BtnEdit() const { return btnEdit_.Get(); }
    const std::string& CreatedDate() const { return dateCreated_; }
    const std::string& ModifiedDate() const { return dateModified_; }
    const std::string& Title() const { return title_; }
    const std::string& Location() const { return location_; }
    bool Created() const { return !dateCreated_.empty(); }
    // The creation line, a line break and the change line.
    std::string Date() const { return dateCreated_ + "\n" + dateModified_; }
    // Now as "dd/MM/yyyy a las hh:mm:ss tt" (invariant culture, 12-hour clock).
    static std::string CurrentDate();

    // A new card gets its creation line; a card already created gets a new change line.
    void CreateNote(const std::string& note, const std::string& location, const std::string& title);
    void LoadNote(const NoteData& data);
    NoteData GetNoteData() const;

    // The first `limit` characters of `text` (one trailing blank dropped) and "...", or the whole
    // text when it is shorter than the limit.
    static std::string Preview(const std::string& text, int limit);

    static inline const std::string CreatedPrefix = "Creado el ";
    static inline const std::string ModifiedPrefix = "Última vez modificado el ";

protected:
    void Awake() override;

private:
    void ShowTexts();

    engine::Ref<engine::Button> btnEdit_;
    std::string note_, title_, location_, dateCreated_, dateModified_;
};

} // namespace halden
