#pragma once
// DisableByTime: an element that hides itself `timeDisable` seconds (scaled time) after each
// time it is shown, such as the flash of a correct answer. Hidden earlier, its countdown ends
// with it.

#include "engine/core/Component.h"

namespace halden {

class DisableByTime : public engine::Component {
public:
    DisableByTime() = default;
    DisableByTime(const DisableByTime&) = default;
    const char* TypeName() const override { return "DisableByTime"; }

    float timeDisable = 1;

protected:
    void OnEnable() override;

private:
    engine::Task HideLater();
};

} // namespace halden
