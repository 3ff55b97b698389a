/*
 * Keeps a current index in step with a list of indicators, fed by two paths. An indicator's event
 * reaches Select, which sets states and the index, while the buttons reach Move, which changes the
 * index first and then may raise onClicked. In an onClicked collection that raise comes back
 * through Select; in an onMiddle one Select does not hear it.
 */
#include "shell/ItemCollection.h"

#include "shell/DoAnimationController.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

namespace halden {

namespace {
engine::Event<BasePageIndicator*>& Trigger(BasePageIndicator& i, TypeCallEvent type) {
    return type == TypeCallEvent::onMiddle ? i.onMiddleScreen : i.onClicked;
}
} // namespace

int ItemCollection::IndexOf(const BasePageIndicator* indicator) const {
    for (size_t k = 0; k < indicators.size(); ++k)
        if (indicators[k].Get() == indicator) return int(k);
    return -1;
}

void ItemCollection::Start() {
    for (auto& ref : indicators)
        if (BasePageIndicator* i = ref.Get()) Trigger(*i, eventType).AddListener(this, &ItemCollection::Select);

    BasePageIndicator* def = defaultIndicator.Get();
    if (def)
        Trigger(*def, eventType).Invoke(def);
    else if (eventType == TypeCallEvent::onMiddle)
        engine::LogError("La coleccion " + Name() + " no tiene indicador por defecto");

    // The raise above may have toggled the default through Select; setting the states outright
    // here makes it end on in either mode.
    for (auto& ref : indicators)
        if (BasePageIndicator* i = ref.Get()) i->SetState(false);
    if (def) {
        def->SetState(true);
        // A default missing from the list gives -1, which becomes 0 so that the index stays
        // usable.
        currentIndicator = std::max(0, IndexOf(def));
    } else {
        currentIndicator = 0;
    }

    if (auto* b = btnNext.Get()) b->onClick.AddListener(this, &ItemCollection::Next);
    if (auto* b = btnPrevious.Get()) b->onClick.AddListener(this, &ItemCollection::Previous);
}

void ItemCollection::Select(BasePageIndicator* reported) {
    if (!reported) return;
    if (disableOthersOnSelect) {
        for (auto& ref : indicators)
            if (BasePageIndicator* i = ref.Get()) i->SetState(false);
        reported->SetState(true);
    } else {
        reported->SetState(!reported->State());
    }
    // An indicator outside the list still changes state but leaves the index alone.
    if (int k = IndexOf(reported); k >= 0) currentIndicator = k;
}

void ItemCollection::Move(int step) {
    const int next = currentIndicator + step;
    if (next < 0 || next >= int(indicators.size())) return;
    currentIndicator = next;
    if (auto* a = animator.Get()) a->ActiveAnimation(next);
    if (disableOthersOnSelect)
        if (BasePageIndicator* i = indicators[next].Get()) i->onClicked.Invoke(i);
}

} // namespace halden
