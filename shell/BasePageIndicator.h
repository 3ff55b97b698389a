#pragma once
// BasePageIndicator: a selectable item or page dot with an on/off state. It notices when it
// enters the middle of the screen and when it is tapped; its variants differ only in their look.
//
// Middle band, every physics step: with h = half the screen width in whole pixels, an element
// whose horizontal screen position x has h - 30 < x < h + 30 is reported once (onMiddleScreen)
// each time it enters the band, unless blockMiddle is set; leaving the band clears inMiddle.
// 0.1 s after it starts, an item already in the band is reported again (and inMiddle cleared,
// so the next physics step reports it once more).
// Tap: onClicked, then onClickEvent.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/EventHandlers.h"

namespace halden {

// Which indicator event selects an item of an ItemCollection.
enum class TypeCallEvent { onMiddle = 0, onClick = 1 };

class BasePageIndicator : public engine::Component, public engine::IPointerClickHandler {
public:
    BasePageIndicator() = default;
    BasePageIndicator(const BasePageIndicator&) = default;

    bool m_state = false;
    engine::Event<BasePageIndicator*> onMiddleScreen;
    engine::Event<BasePageIndicator*> onClicked;
    engine::Event<bool> onStateChanged;
    bool inMiddle = false;
    bool blockMiddle = false;
    engine::Event<> onClickEvent;

    bool State() const { return m_state; }
    // Changes the look, stores the state, raises onStateChanged.
    virtual void SetState(bool state);
    // Changes the look and stores the state, raising nothing.
    virtual void SetStateJustVisual(bool state);

    void OnPointerClick(engine::PointerEventData& data) override;

protected:
    virtual void ApplyLook(bool state) = 0;
    void Start() override;
    void FixedUpdate() override;

private:
    engine::Task ReportAgainIfInMiddle();
};

} // namespace halden
