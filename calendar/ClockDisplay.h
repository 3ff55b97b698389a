#pragma once
// ClockDisplay: every frame, the text it sits on shows the local time as "hh:mm tt" with
// invariant culture rules ("03:07 PM").

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace halden {

class ClockDisplay : public engine::Component {
public:
    ClockDisplay() = default;
    ClockDisplay(const ClockDisplay&) = default;
    const char* TypeName() const override { return "ClockDisplay"; }

protected:
    void Awake() override { text_ = GetComponent<engine::Text>(); }
    void Update() override;

private:
    engine::Ref<engine::Text> text_;
};

} // namespace halden
