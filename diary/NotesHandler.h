#pragma once
// NotesHandler: the diary's list of cards and its storage. When it first runs it builds a card
// for every stored note (in the stored order, firing onNoteCreated for each); saving and deleting
// in the notepad rewrite the whole diary under "PP_NOTES_KEY".
//
// Scroll checks run at the end of the frame, once the new cards are laid out: scrolling is on
// only when the content is taller than the view; a new card is brought into view, otherwise the
// content snaps to the top.

#include "diary/Note.h"
#include "diary/NotesData.h"
#include "diary/Notepad.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/ScrollRect.h"

#include <vector>

namespace halden {

class NotesHandler : public engine::Component {
public:
    NotesHandler() = default;
    NotesHandler(const NotesHandler&) = default;
    const char* TypeName() const override { return "NotesHandler"; }

    engine::Ref<Notepad> notepad;
    engine::Ref<engine::RectTransform> content;
    engine::Ref<engine::Object> notePrefab;
    engine::Ref<engine::Object> promptThereIsNoNotes;  // optional
    engine::Event<NoteData> onNoteCreated;

    // The cards in list order (cards being destroyed are left out).
    std::vector<Note*> Notes() const;
    engine::ScrollRect* Scroll() const { return scroll_.Get(); }
    bool ContentLargerThanContainer() const;

    // The notepad's save button: the open card's change, or a new card; then the diary is stored
    // and the notepad hidden.
    void SubmitNote();
    // The notepad's delete button: only while a card is open.
    void RemoveNote();
    void SaveNotesData(const NotesData& data);
    // Scrolls so that `target` sits at the view's reference point.
    void SnapTo(engine::RectTransform* target);
    void CheckActivePromptNoNotes();
    static NotesData GetNotesData(const std::vector<Note*>& notes);

protected:
    void Awake() override;
    void Start() override;

private:
    Note* NewCard();
    void AttachEdit(Note* card);
    void SnapToTop();
    void StartListScrollCheck();
    void StartCardScrollCheck(Note* card);

    engine::Ref<engine::ScrollRect> scroll_;
    std::vector<engine::Ref<Note>> notes_;
};

} // namespace halden
