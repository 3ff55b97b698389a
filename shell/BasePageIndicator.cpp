/*
 * Reports taps and passages through the middle of the screen as events, and keeps an on/off state
 * whose look is left to ApplyLook. FixedUpdate uses inMiddle to report once per entry, and the
 * delayed task clears it to allow one more report.
 */
#include "shell/BasePageIndicator.h"

#include "engine/core/Screen.h"
#include "engine/core/Transform.h"

namespace halden {

void BasePageIndicator::SetState(bool state) {
    SetStateJustVisual(state);
    onStateChanged.Invoke(state);
}

void BasePageIndicator::SetStateJustVisual(bool state) {
    // m_state still holds the old value while ApplyLook runs.
    ApplyLook(state);
    m_state = state;
}

void BasePageIndicator::OnPointerClick(engine::PointerEventData&) {
    onClicked.Invoke(this);
    onClickEvent.Invoke();
}

void BasePageIndicator::Start() { StartTask(ReportAgainIfInMiddle()); }

engine::Task BasePageIndicator::ReportAgainIfInMiddle() {
    co_await engine::WaitForSeconds(0.1f);
    if (inMiddle) {
        onMiddleScreen.Invoke(this);
        inMiddle = false;
    }
}

void BasePageIndicator::FixedUpdate() {
    // A width of 1080 gives h = 540, so x = 511 is inside the band and x = 510 is not.
    const int h = engine::Screen::width() / 2;
    const float x = GetTransform()->position().x;
    if (x > float(h - 30) && x < float(h + 30)) {
        // While blocked, inMiddle is not set, so lifting the block inside the band brings a report
        // at the next step.
        if (!blockMiddle && !inMiddle) {
            onMiddleScreen.Invoke(this);
            inMiddle = true;
        }
    } else {
        inMiddle = false;
    }
}

} // namespace halden
