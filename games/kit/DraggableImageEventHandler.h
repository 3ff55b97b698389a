#pragma once
// DraggableImageEventHandler: the drag source of a user-interface element (the plant's tools,
// the sad moments' cards, the family icons). It turns the event system's drag notices into
// events for code, and, while enabled, into the two events a screen wires.
//
//   begin-drag   onDragStarted   (while enabled also OnDragBegin)
//   each move    onDragging(pointer data)
//   end-drag     onDragFinished  (while enabled also OnDragEnds)
//
// The forwards to the screen events are connected in OnEnable and dropped in OnDisable, so one
// drag raises each screen event once however often the element was shown and hidden.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"

#include <functional>

namespace engine {
class RectTransform;
}

namespace halden {

class DraggableImageEventHandler : public engine::Component,
                                   public engine::IBeginDragHandler,
                                   public engine::IDragHandler,
                                   public engine::IEndDragHandler {
public:
    DraggableImageEventHandler() = default;
    DraggableImageEventHandler(const DraggableImageEventHandler& other)
        : Component(other), OnDragBegin(other.OnDragBegin), OnDragEnds(other.OnDragEnds) {}
    const char* TypeName() const override { return "DraggableImageEventHandler"; }

    engine::Ref<engine::RectTransform> thisTransfrom;
    // Wired on the screen.
    engine::Event<> OnDragBegin;
    engine::Event<> OnDragEnds;

    [[nodiscard]] engine::ScopedConnection SubscribeOnDragStarted(std::function<void()> fn) { return onDragStarted.Connect(std::move(fn)); }
    [[nodiscard]] engine::ScopedConnection SubscribeOnDragFinished(std::function<void()> fn) { return onDragFinished.Connect(std::move(fn)); }
    [[nodiscard]] engine::ScopedConnection SubscribeOnDragging(std::function<void(engine::PointerEventData&)> fn) {
        return onDragging.Connect(std::move(fn));
    }
    // Dropping a connection unsubscribes; these say it in words at the call site.
    static void Unsubscribe(engine::ScopedConnection& connection) { connection.Disconnect(); }

    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Event<> onDragStarted;
    engine::Event<> onDragFinished;
    engine::Event<engine::PointerEventData&> onDragging;
    engine::ScopedConnection forwardBegin_;
    engine::ScopedConnection forwardEnd_;
};

} // namespace halden
