#pragma once
// SummaryController: the success and time-out screens of a practice game (independent of each
// other: showing one does not hide the other).

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace halden {

class SummaryController : public engine::Component {
public:
    SummaryController() = default;
    SummaryController(const SummaryController&) = default;
    const char* TypeName() const override { return "SummaryController"; }

    engine::Ref<engine::Object> sucesfullyScreen;
    engine::Ref<engine::Object> timeOutScreen;

    void DisplaySucessful() {
        if (sucesfullyScreen) sucesfullyScreen->SetActive(true);
    }
    void DisplayTimeOut() {
        if (timeOutScreen) timeOutScreen->SetActive(true);
    }
};

} // namespace halden
