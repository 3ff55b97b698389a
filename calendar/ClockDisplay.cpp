#include "calendar/ClockDisplay.h"

#include "platform/Clock.h"
#include "platform/Culture.h"

namespace halden {

void ClockDisplay::Update() {
    if (engine::Text* t = text_.Get())
        t->SetText(platform::Culture::Invariant().FormatDateTime(platform::Clock::Instance().Now(), "hh:mm tt"));
}

} // namespace halden
