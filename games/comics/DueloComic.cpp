/*
 * Steps through a list of page objects by switching one off and the next on. Start sets the
 * opening view and then hooks the next button's click to Next, which does all later steps.
 */
#include "games/comics/DueloComic.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"

namespace halden {

using namespace engine;

void DueloComic::Start() {
    Inicio();
    button();
}

void DueloComic::Inicio() {
    for (const Ref<Object>& page : comic)
        if (Object* o = page.Get()) o->SetActive(false);
    if (!comic.empty())
        if (Object* first = comic.front().Get()) first->SetActive(true);
    if (Object* o = buttonNext.Get()) o->SetActive(true);
    if (Object* o = buttonFin.Get()) o->SetActive(false);
}

void DueloComic::button() {
    if (Object* o = buttonNext.Get())
        if (Button* b = o->GetComponent<Button>()) b->onClick.AddListener(this, &DueloComic::Next);
}

void DueloComic::Next() {
    // With three pages, two presses take pg from 0 to 2; the third falls through to the button
    // swap and leaves the last page showing. An empty list swaps on the first press.
    if (pg < int(comic.size()) - 1) {
        if (Object* o = comic[size_t(pg)].Get()) o->SetActive(false);
        ++pg;
        if (Object* o = comic[size_t(pg)].Get()) o->SetActive(true);
        return;
    }
    if (Object* o = buttonNext.Get()) o->SetActive(false);
    if (Object* o = buttonFin.Get()) o->SetActive(true);
}

} // namespace halden
