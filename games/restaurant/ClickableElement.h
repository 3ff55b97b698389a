#pragma once
// ClickableElement: a kitchen element the student can tap (its object needs a 2D collider). The
// tap records it as the waiter's last tapped element, in the same frame in which the waiter
// starts walking to the tapped point; the stations and the bin only serve the element tapped
// last.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics2d/IMouseHandler2D.h"

namespace engine {
class Object;
}

namespace halden {

class ClickableElement : public engine::Component, public engine::IMouseHandler2D {
public:
    ClickableElement() = default;
    ClickableElement(const ClickableElement&) = default;
    const char* TypeName() const override { return "ClickableElement"; }

    engine::Ref<engine::Object> outline;

    // This element is the waiter's last tapped element.
    bool CheckIsMe() const;

    void OnMouseDown() override;
};

} // namespace halden
