#pragma once
// ProgressBar: slide to confirm. The student drags the slider's handle to the end (full value 1)
// while holding it; released, the bar runs back at handleSpeed units per second and can confirm
// again only once it is back at empty.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Slider.h"

namespace halden {

class ProgressBar : public engine::Component {
public:
    ProgressBar() = default;
    ProgressBar(const ProgressBar&) = default;
    const char* TypeName() const override { return "ProgressBar"; }

    float handleSpeed = 5;
    engine::Event<> onProgressComplete;
    bool eventTriggered = false;

    // The last created bar and its slider.
    static ProgressBar* Instance();
    static engine::Slider* Slider();

    bool Completed() const;
    bool Empty() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
};

} // namespace halden
