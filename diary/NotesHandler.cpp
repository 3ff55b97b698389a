/*
 * Keeps notes_ in step with the cards under content and with the stored diary. Awake finds the
 * scroll view that the later checks use; Start registers cards and restores the stored ones
 * through NewCard, the same path a newly written note takes. SubmitNote and RemoveNote change the
 * cards first and then store a diary rebuilt from Notes(), so the cards are the source of what is
 * saved. Layout-dependent scrolling is left to tasks that wait for the end of the frame.
 */
#include "diary/NotesHandler.h"

#include "core/DataSaver.h"
#include "engine/core/Task.h"
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>

namespace halden {

using namespace engine;

void NotesHandler::Awake() { scroll_ = Ref<ScrollRect>(GetComponentInChildren<ScrollRect>(true)); }

void NotesHandler::Start() {
    // Cards placed in the scene beforehand take part like the others.
    if (RectTransform* c = content.Get())
        for (Object* child : c->GetObject()->Children())
            if (Note* card = child->GetComponent<Note>()) {
                notes_.emplace_back(card);
                AttachEdit(card);
            }
    if (DataSaver::HasNotesSaved()) {
        NotesData stored = NotesData::LoadStored();
        notes_.clear();
        for (const NoteData& data : stored.notes) {
            Note* card = NewCard();
            if (!card) break;
            card->LoadNote(data);
            onNoteCreated.Invoke(data);
        }
    }
    StartListScrollCheck();
    CheckActivePromptNoNotes();
}

std::vector<Note*> NotesHandler::Notes() const {
    std::vector<Note*> out;
    // A destroyed card can still be reachable until its object is really gone, so the pending flag
    // is checked too; otherwise a deleted note could be saved again.
    for (const auto& ref : notes_)
        if (Note* n = ref.Get(); n && !n->GetObject()->IsPendingDestroy()) out.push_back(n);
    return out;
}

bool NotesHandler::ContentLargerThanContainer() const {
    const RectTransform* c = content.Get();
    const ScrollRect* s = Scroll();
    // A missing part reads as "not larger", which makes the scroll checks switch scrolling off.
    if (!c || !s) return false;
    const RectTransform* view = s->ViewRect();
    return view && c->rect().height > view->rect().height;
}

Note* NotesHandler::NewCard() {
    Object* prefab = notePrefab.Get();
    RectTransform* parent = content.Get();
    if (!prefab || !parent) return nullptr;
    Object* copy = Object::Instantiate(prefab, parent->GetObject());
    // Numbered before the card joins notes_: with two cards listed the copy is "Note 3". After a
    // removal a number can come up again, so the name does not identify a card.
    copy->name = "Note " + std::to_string(notes_.size() + 1);
    copy->SetActive(true);
    Note* card = copy->GetComponent<Note>();
    if (!card) return nullptr;
    notes_.emplace_back(card);
    AttachEdit(card);
    StartCardScrollCheck(card);
    return card;
}

void NotesHandler::AttachEdit(Note* card) {
    Button* button = card->GetComponent<Button>();
    if (!button) return;
    // The notepad reference is captured when the card is attached; assigning another notepad later
    // does not reach cards that already have their listener.
    button->onClick.AddListener(card, [pad = notepad](Note& n) {
        if (Notepad* p = pad.Get()) p->Edit(&n);
    });
}

void NotesHandler::SubmitNote() {
    Notepad* pad = notepad.Get();
    if (!pad) return;
    if (pad->IsNoteInEdition()) {
        pad->UpdateNote();
    } else {
        if (!pad->CanSave()) return;  // a new note needs its text and its place
        Note* card = NewCard();
        if (!card) return;
        card->CreateNote(pad->InputNote(), pad->InputLocation(), pad->InputTitle());
    }
    SaveNotesData(GetNotesData(Notes()));
    // Hidden only now, because hiding clears the input fields that the new card was filled from.
    pad->GetObject()->SetActive(false);
    CheckActivePromptNoNotes();
}

void NotesHandler::RemoveNote() {
    Notepad* pad = notepad.Get();
    if (!pad || !pad->IsNoteInEdition()) return;
    Note* card = pad->NoteInEdition();
    // Taken out of the list while its reference still leads to the card; the pointer is only
    // compared here, and the save below then writes the remaining cards.
    std::erase_if(notes_, [card](const Ref<Note>& r) { return r.Get() == card; });
    pad->DeleteNote();
    StartListScrollCheck();
    SaveNotesData(GetNotesData(Notes()));
    CheckActivePromptNoNotes();
}

void NotesHandler::SaveNotesData(const NotesData& data) { NotesData::Store(data); }

NotesData NotesHandler::GetNotesData(const std::vector<Note*>& notes) {
    NotesData data;
    for (const Note* n : notes)
        if (n) data.notes.push_back(n->GetNoteData());
    return data;
}

void NotesHandler::CheckActivePromptNoNotes() {
    if (Object* prompt = promptThereIsNoNotes.Get()) prompt->SetActive(Notes().empty());
}

void NotesHandler::SnapToTop() {
    RectTransform* c = content.Get();
    if (!c) return;
    c->anchorMin = c->anchorMax = {0.5f, 1};
    c->pivot = {0.5f, 1};
    c->anchoredPosition = {0, 0};
}

void NotesHandler::SnapTo(RectTransform* target) {
    RectTransform* c = content.Get();
    ScrollRect* s = Scroll();
    if (!c || !s || !target) return;
    // The positions read below are only right after a layout pass, since a card just added may not
    // have its place yet.
    LayoutRebuilder::ForceRebuildLayoutImmediate(c);
    Transform* view = s->GetTransform();
    Vector3 contentPos = view->InverseTransformPoint(c->position());
    Vector3 targetPos = view->InverseTransformPoint(target->position());
    // Both points are in the view's space, so their difference moves the content by the target's
    // distance from it. With the content at y 100 and the target at y -250, the content goes to y
    // 350.
    c->anchoredPosition = Vector2{contentPos.x, contentPos.y} - Vector2{targetPos.x, targetPos.y};
}

void NotesHandler::StartListScrollCheck() {
    StartTask([](Ref<NotesHandler> self) -> Task {
        // The task can outlive the handler, so it holds a Ref as its own parameter and looks it up
        // again after the wait.
        co_await WaitForEndOfFrame{};
        NotesHandler* h = self.Get();
        if (!h) co_return;
        h->SnapToTop();
        if (ScrollRect* s = h->Scroll()) s->vertical = h->ContentLargerThanContainer();
    }(Ref<NotesHandler>(this)));
}

void NotesHandler::StartCardScrollCheck(Note* card) {
    StartTask([](Ref<NotesHandler> self, Ref<Note> note) -> Task {
        co_await WaitForEndOfFrame{};
        NotesHandler* h = self.Get();
        if (!h) co_return;
        const bool larger = h->ContentLargerThanContainer();
        if (ScrollRect* s = h->Scroll()) s->vertical = larger;
        Note* n = note.Get();
        // The card may have been destroyed during the wait; the list then goes to the top like one
        // that fits the view.
        if (larger && n) h->SnapTo(n->GetRectTransform());
        else h->SnapToTop();
    }(Ref<NotesHandler>(this), Ref<Note>(card)));
}

} // namespace halden
