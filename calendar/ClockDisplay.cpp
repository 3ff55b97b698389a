#include "calendar/ClockDisplay.h"

#include "platform/system/Clock.h"
#include "platform/text/Culture.h"

namespace halden {

void ClockDisplay::Update() {
    if (engine::Text* t = text_.Get())
        t->SetText(platform::Culture::Invariant().FormatDateTime(platform::Clock::Instance().Now(), "hh:mm tt"));
}

} // namespace halden
