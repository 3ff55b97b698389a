#pragma once
// ItemCollection: a list of indicators of which one (or, without disableOthersOnSelect,
// several) is selected; an item is selected when it reaches the middle of the screen or when it
// is tapped (eventType).
//
// When it first runs: listens to every indicator's event; raises that event on the default
// indicator (an onMiddle collection needs one; an onClick one only when it is set); sets every
// indicator off (events raised), then the default on and current (without a default the first
// indicator becomes current, its state unchanged); wires the next and previous buttons.
// Selection: with disableOthersOnSelect every indicator goes off and the reported one on;
// without it, the reported one toggles. Either way it becomes current.
// Next / previous: current ± 1 when that is inside the list; then the animator (when set)
// plays the animation of that index and, with disableOthersOnSelect, the new current
// indicator's onClicked is raised.

#include "shell/BasePageIndicator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <vector>

namespace engine {
class Button;
}

namespace halden {

class DoAnimationController;

class ItemCollection : public engine::Component {
public:
    ItemCollection() = default;
    ItemCollection(const ItemCollection&) = default;
    const char* TypeName() const override { return "ItemCollection"; }

    engine::Ref<DoAnimationController> animator;
    TypeCallEvent eventType = TypeCallEvent::onMiddle;
    std::vector<engine::Ref<BasePageIndicator>> indicators;
    engine::Ref<BasePageIndicator> defaultIndicator;
    engine::Ref<engine::Button> btnNext;
    engine::Ref<engine::Button> btnPrevious;
    bool disableOthersOnSelect = true;
    int currentIndicator = 0;
    // Offered to the screens; nothing raises it.
    engine::Event<BasePageIndicator*> onItemSelected;

    void Next() { Move(+1); }
    void Previous() { Move(-1); }

protected:
    void Start() override;

private:
    void Select(BasePageIndicator* reported);
    void Move(int step);
    int IndexOf(const BasePageIndicator* indicator) const;
};

} // namespace halden
