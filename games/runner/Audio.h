#pragma once
// Audio: the runner's sound switch. Muted, the whole app's volume is 0; otherwise 0.5. The volume
// the app had when the screen opened comes back when the screen goes, so a switch left off here
// does not silence the rest of the app.

#include "engine/core/Component.h"

namespace halden::runner {

class Audio : public engine::Component {
public:
    Audio() = default;
    Audio(const Audio&) = default;
    const char* TypeName() const override { return "Audio"; }

    void MuteToggle(bool mute);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    float volumeBefore_ = 1;
};

} // namespace halden::runner
