#include "calendar/ClockDisplay.h"

#include "engine/core/Engine.h"
#include "platform/system/Clock.h"
#include "platform/text/Culture.h"

namespace halden {

void ClockDisplay::Update() {
    engine::Engine::RequestFrame(1.0);  // the minute turns over while nothing else happens
    if (engine::Text* t = text_.Get())
        t->SetText(platform::Culture::Invariant().FormatDateTime(platform::Clock::Instance().Now(), "hh:mm tt"));
}

} // namespace halden
