#pragma once
// BottomBarItem: a tappable item of the bottom navigation bar with an image. A tap raises
// onClicked (what it opens is wired to the item's own button; with a button the tap is the
// button's click, so a disabled item or a drag raises nothing); AnimationOn fades the image to
// black in 0.3 s (highlighted), AnimationOff to white (dimmed).

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/EventHandlers.h"

namespace halden {

class BottomBarItem : public engine::Component, public engine::IPointerClickHandler {
public:
    BottomBarItem() = default;
    BottomBarItem(const BottomBarItem&) = default;
    const char* TypeName() const override { return "BottomBarItem"; }

    engine::Event<BottomBarItem*> onClicked;

    void AnimationOn();
    void AnimationOff();
    void OnPointerClick(engine::PointerEventData& data) override;

protected:
    void Awake() override;
};

} // namespace halden
