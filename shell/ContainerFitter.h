#pragma once
// ContainerFitter: a container that grows with its text (its first child). When it first runs it
// waits 0.01 s of real time (the text has been laid out by then), then sizes itself to 1.2 times
// the text's width by 3 times its height and logs the text's size; with perFrame it fits again
// every frame.

#include "engine/core/Component.h"

namespace engine {
class RectTransform;
}

namespace halden {

class ContainerFitter : public engine::Component {
public:
    ContainerFitter() = default;
    ContainerFitter(const ContainerFitter&) = default;
    const char* TypeName() const override { return "ContainerFitter"; }

    bool perFrame = false;
    engine::Ref<engine::RectTransform> childText;

    void Fit();

protected:
    void Start() override;
    void Update() override;

private:
    engine::Task FitSoon();
};

} // namespace halden
