#pragma once
// Garbage: the bin. Tapped and then walked into, it empties the whole tray (both hands) back
// into the pool.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
}

namespace halden {

class ClickableElement;
class TriggerDetector;

class Garbage : public engine::Component {
public:
    Garbage() = default;
    Garbage(const Garbage&) = default;
    const char* TypeName() const override { return "Garbage"; }

    engine::Ref<TriggerDetector> detector;

    ClickableElement* clickComponet() const { return click_.Get(); }
    void SetClickComponet(ClickableElement* element) { click_ = engine::Ref<ClickableElement>(element); }

    void DeleteFood(engine::Object* other);

protected:
    void Awake() override;

private:
    engine::Ref<ClickableElement> click_;
};

} // namespace halden
