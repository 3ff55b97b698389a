/*
 * Shows notes on a front and a back page and turns them by dragging. Refresh copies the full list
 * on each enable, while onNoteCreated appends single notes. Update passes the pointer to Press,
 * Drag and Release, linked by turn_: without an accepted press, the other two do not run. Release
 * either moves indexPage by one or animates back, and ShowResting then lays the front flat with
 * the current note and the next one behind it.
 */
#include "diary/NotebookViewHandler.h"

#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "platform/content/Content.h"

#include <algorithm>
#include <cmath>

namespace halden {

using namespace engine;

void NotebookViewHandler::Awake() {
    if (NotesHandler* h = handlerNotes.Get()) h->onNoteCreated.AddListener(this, &NotebookViewHandler::AddNotes);
}

void NotebookViewHandler::OnEnable() { Refresh(); }

void NotebookViewHandler::AddNotes(const NoteData& data) {
    dataNotes.push_back(data);
    // Only the total changes for the reader: with three notes and the first one open, "1/3"
    // becomes "1/4".
    if (Text* t = pageFront.index.Get()) t->text = IndexText(indexPage + 1);
}

std::string NotebookViewHandler::IndexText(int pageNumber) const {
    return std::to_string(pageNumber) + "/" + std::to_string(dataNotes.size());
}

void NotebookViewHandler::Refresh() {
    if (NotesHandler* h = handlerNotes.Get()) dataNotes = NotesHandler::GetNotesData(h->Notes()).notes;
    // The list may have shrunk: page index 4 with three notes becomes 2, and an empty list gives
    // 0.
    indexPage = std::clamp(indexPage, 0, std::max(0, int(dataNotes.size()) - 1));
    turn_ = Turn::None;
    inLimits = false;
    // A return animation still running would go on rotating the page after the reset.
    if (Image* f = pageFront.page.Get()) Tweens::Kill(f->GetTransform());
    ShowResting();
}

void NotebookViewHandler::ShowPage(NotebookPage& page, int noteIndex) {
    // An index outside the list blanks the page, which is how the back page looks behind the last
    // note; the empty-notebook text appears only when there are no notes at all.
    const bool has = noteIndex >= 0 && noteIndex < int(dataNotes.size());
    const NoteData empty;
    const NoteData& note = has ? dataNotes[noteIndex] : empty;
    if (Text* t = page.index.Get()) t->text = has ? IndexText(noteIndex + 1) : std::string();
    if (Text* t = page.title.Get()) t->text = note.title;
    if (Text* t = page.place.Get()) t->text = note.location;
    if (Text* t = page.date.Get()) t->text = note.dateModified.empty() ? note.dateCreated : note.dateModified;
    if (Text* t = page.body.Get())
        t->text = has ? note.note : (dataNotes.empty() ? platform::Content::Text("diary.notebook.empty") : std::string());
}

void NotebookViewHandler::ShowResting() {
    SetFront(0, 0);
    ShowPage(pageFront, indexPage);
    ShowPage(pageBack, indexPage + 1);
}

void NotebookViewHandler::SetFront(float rotation, float blend) {
    Image* front = pageFront.page.Get();
    if (!front) return;
    front->GetTransform()->SetLocalEulerAngles({0, rotation, 0});
    front->color = Color::Lerp(restingColor_, passingPageColor, std::clamp(blend, 0.0f, 1.0f));
}

float NotebookViewHandler::FrontRotation() const {
    const Image* front = pageFront.page.Get();
    return front ? front->GetTransform()->localEulerAngles().y : 0;
}

void NotebookViewHandler::Update() {
    const Image* front = pageFront.page.Get();
    if (!front || !front->GetObject()->ActiveInHierarchy()) return;
    if (Input::GetPointerDown()) Press(Input::pointerPosition());
    else if (turn_ != Turn::None && Input::GetPointer()) Drag(Input::pointerPosition());
    else if (turn_ != Turn::None && Input::GetPointerUp()) Release();
}

void NotebookViewHandler::Press(Vector2 at) {
    if (const RectTransform* area = pageArea.Get(); area && !RectContainsScreenPoint(*area, at)) return;
    posInit = currentBuffer = at;
    const int total = int(dataNotes.size());
    if (at.x < float(Screen::width() / 2)) {
        inLimits = indexPage - 1 < 0;
        // Leaving before turn_ is set makes the following drag and release do nothing at the first
        // page.
        if (inLimits) return;
        turn_ = Turn::Previous;
        // For a previous turn the current note moves to the back page, and the front takes the
        // earlier note so that it can swing in over it.
        ShowPage(pageBack, indexPage);
        ShowPage(pageFront, indexPage - 1);
        if (Text* t = pageBack.index.Get()) t->text = IndexText(indexPage + 1);
        if (Text* t = pageFront.index.Get()) t->text = IndexText(indexPage);
    } else {
        inLimits = indexPage + 1 >= total;
        if (inLimits) return;
        turn_ = Turn::Next;
        ShowPage(pageFront, indexPage);
        ShowPage(pageBack, indexPage + 1);
        if (Text* t = pageFront.index.Get()) t->text = IndexText(indexPage + 1);
        if (Text* t = pageBack.index.Get()) t->text = IndexText(indexPage + 2);
    }
    // Stops a return animation left from the last release, which would compete with the drag for
    // the page's rotation.
    if (Image* f = pageFront.page.Get()) Tweens::Kill(f->GetTransform());
    Drag(at);
}

void NotebookViewHandler::Drag(Vector2 at) {
    currentBuffer = at;
    const float d = (currentBuffer.x - posInit.x) * offset;
    if (turn_ == Turn::Previous) {
        // The drag starts at 135, which gives -270 degrees, edge-on. A scaled distance of 45
        // reaches 180, so -360 degrees, flat.
        angle = std::clamp(d + 135, 0.0f, 180.0f);
        SetFront(-2 * angle, angle / 180);
    } else if (turn_ == Turn::Next) {
        // Only leftward movement counts here: a scaled distance of -90 stands the page edge-on at
        // 90 degrees, and going further changes nothing.
        angle = std::clamp(d, -90.0f, 0.0f);
        SetFront(std::fabs(angle), angle / -90);
    }
}

void NotebookViewHandler::Release() {
    const Turn turn = turn_;
    turn_ = Turn::None;
    // A previous turn at angle 179 is set to -358 and reads as 2, so it completes; at its starting
    // pose it reads as 90 and does not.
    const float y = FrontRotation();  // 0 to 360, as the engine reports it
    // A turn ends only in the direction it was asked for, so the page index stays in range.
    if (turn == Turn::Previous && y > -1 && y < 4) {
        --indexPage;
        ShowResting();
        return;
    }
    // A next turn completes only at the full 90 degrees of the clamp; the tolerance allows for
    // float rounding.
    if (turn == Turn::Next && std::fabs(y - 90) < 0.01f) {
        ++indexPage;
        ShowResting();
        return;
    }
    Image* front = pageFront.page.Get();
    if (!front) return;
    // Back where the turn started: flat for the next page, edge-on for the previous one.
    const float back = turn == Turn::Previous ? -270.0f : 0.0f;
    Tweens::DOLocalRotate(front->GetTransform(), {0, back, 0}, 0.6f)
        .SetEase(Ease::InQuad)
        .OnComplete([self = Ref<NotebookViewHandler>(this)] {
            // ShowResting is needed after a cancelled previous turn, because the front page still
            // holds the earlier note. The handler is reached through a Ref since it may be gone
            // when the animation ends.
            if (NotebookViewHandler* h = self.Get()) h->ShowResting();
        });
}

} // namespace halden
