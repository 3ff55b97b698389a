#pragma once
// DateDisplay: the text it sits on shows today's date in the device language, as a phone's clock
// screen does ("Miércoles, 23 de diciembre"). Refreshed once a second.

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace halden {

class DateDisplay : public engine::Component {
public:
    DateDisplay() = default;
    DateDisplay(const DateDisplay&) = default;
    const char* TypeName() const override { return "DateDisplay"; }

protected:
    void Awake() override { text_ = GetComponent<engine::Text>(); }
    void Update() override;

private:
    engine::Ref<engine::Text> text_;
    double nextRefresh_ = -1;
};

} // namespace halden
