/*
 * Relays drag notices through private events that code subscribes to. The begin and end events
 * wired on the screen hang on those same private events, through forwards that exist only while
 * the component is enabled.
 */
#include "games/kit/DraggableImageEventHandler.h"

#include "engine/core/RectTransform.h"

namespace halden {

void DraggableImageEventHandler::Start() { thisTransfrom = engine::Ref<engine::RectTransform>(GetRectTransform()); }

void DraggableImageEventHandler::OnEnable() {
    forwardBegin_ = onDragStarted.Connect([this] { OnDragBegin.Invoke(); });
    forwardEnd_ = onDragFinished.Connect([this] { OnDragEnds.Invoke(); });
}

void DraggableImageEventHandler::OnDisable() {
    forwardBegin_.Disconnect();
    forwardEnd_.Disconnect();
}

void DraggableImageEventHandler::OnBeginDrag(engine::PointerEventData&) {
    // The forward counts as a listener, so an enabled element raises this even when no code has
    // subscribed.
    if (onDragStarted.HasListeners()) onDragStarted.Invoke();
}

void DraggableImageEventHandler::OnDrag(engine::PointerEventData& data) {
    if (onDragging.HasListeners()) onDragging.Invoke(data);
}

void DraggableImageEventHandler::OnEndDrag(engine::PointerEventData&) {
    if (onDragFinished.HasListeners()) onDragFinished.Invoke();
}

} // namespace halden
