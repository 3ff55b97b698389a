#pragma once
// PanelHalden: each time it is shown (after delayTime seconds of real time), raises one event for
// students of the institution (their e-mail contains the mail marker, setting
// "institution.mailMarker", "halden" by default; case-sensitive) and another for everybody else.

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace halden {

class PanelHalden : public engine::Component {
public:
    PanelHalden() = default;
    PanelHalden(const PanelHalden&) = default;
    const char* TypeName() const override { return "PanelHalden"; }

    float delayTime = 0;
    engine::Event<> onIsHaldenUser;
    engine::Event<> onNoHaldenUser;

    void Check();

protected:
    void OnEnable() override;
};

} // namespace halden
