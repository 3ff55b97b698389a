#pragma once
// Audio: the runner's sound switch. Muted, the whole app's volume is 0; otherwise 0.5.

#include "engine/core/Component.h"

namespace halden::runner {

class Audio : public engine::Component {
public:
    Audio() = default;
    Audio(const Audio&) = default;
    const char* TypeName() const override { return "Audio"; }

    void MuteToggle(bool mute);
};

} // namespace halden::runner
