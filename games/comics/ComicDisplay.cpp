/*
 * Keeps one page index, pg, and makes the viewer's objects follow it. A page turn goes through
 * netxPg or backPg, which settle the index and then call Retype to restart the typing, the emotion
 * picture and the dots. Update handles the rest by polling: each frame it derives the buttons, the
 * end objects and the speaker's name from pg, so a turn need not touch them.
 */
#include "games/comics/ComicDisplay.h"

#include "chat/TypingAnimator.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "shell/BasePageIndicator.h"

namespace halden {

using namespace engine;

namespace {

// Shows or hides only when it changes, so that a still page draws nothing.
void Show(const Ref<Object>& o, bool shown) {
    if (Object* obj = o.Get(); obj && obj->ActiveSelf() != shown) obj->SetActive(shown);
}

} // namespace

// Null when pg is outside the list, as with an empty comic, so callers have to test the result
// before use.
const Comic* ComicDisplay::Current() const {
    if (pg < 0 || pg >= int(comic.size())) return nullptr;
    return &comic[size_t(pg)];
}

void ComicDisplay::Start() {
    if (const Comic* page = Current()) {
        if (Text* t = nameText.Get()) t->SetText(page->nameCharacter);
        artworkImg = page->artwork;
    }
    Show(btnEnd, false);
    if (TypingAnimator* d = dialogo.Get())
        if (const Comic* page = Current()) d->StartAnimation(page->texto);
    EmocionesDisplay();
    indicatorDot();
    Show(lumoDespedida, false);
    Show(personaje2Despedida, false);
}

void ComicDisplay::Update() {
    // The cast comes before the subtraction, so an empty comic gives -1 instead of wrapping round;
    // page 0 then already counts as the end.
    const int last = int(comic.size()) - 1;
    if (pg == 0) Show(btnBack, false);
    if (pg > 0 && pg < last) {
        Show(btnBack, true);
        Show(btnNet, true);
        Show(CanvaText, true);
        Show(btnEnd, false);
    }
    if (pg >= last) {
        Show(btnNet, false);
        Show(btnBack, false);
        Show(CanvaText, false);
        Show(btnEnd, true);
        Show(lumoDespedida, true);
        Show(personaje2Despedida, true);
        Show(pgMarker, false);
    }
    if (const Comic* page = Current()) {
        if (Text* t = nameText.Get(); t && t->text != page->nameCharacter) t->SetText(page->nameCharacter);
        artworkImg = page->artwork;
    }
}

void ComicDisplay::Retype() {
    if (TypingAnimator* d = dialogo.Get()) {
        d->StopAnimation();
        if (const Comic* page = Current()) d->StartAnimation(page->texto);
    }
    EmocionesDisplay();
    indicatorDot();
}

void ComicDisplay::netxPg() {
    if (pg < int(comic.size()) - 1) ++pg;
    // Also runs when the index did not move: pressing next on the last page types the same text
    // again.
    Retype();
}

// With four pages, 2 goes back to 1, while 0 and 3 stay; the text restarts in each case.
void ComicDisplay::backPg() {
    // The last page keeps the student there (its back button is hidden).
    if (pg > 0 && pg < int(comic.size()) - 1) --pg;
    Retype();
}

void ComicDisplay::EmocionesDisplay() {
    const Comic* page = Current();
    const std::string artwork = page ? page->artwork : std::string();
    // The object's name must equal the whole artwork string. Without a page all the pictures are
    // hidden.
    for (const Ref<Object>& e : emociones)
        if (Object* o = e.Get()) o->SetActive(page && o->name == artwork);
}

void ComicDisplay::indicatorDot() {
    // All dots go off first, so the page just left need not be remembered. A page with no dot of
    // its own lights none.
    for (const Ref<BasePageIndicator>& dot : Indicator)
        if (BasePageIndicator* d = dot.Get()) d->SetState(false);
    if (pg >= 0 && pg < int(Indicator.size()))
        if (BasePageIndicator* d = Indicator[size_t(pg)].Get()) d->SetState(true);
}

} // namespace halden
