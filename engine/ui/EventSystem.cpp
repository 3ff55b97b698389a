/*
 * Turns the state of one pointer into notices for user interface objects, once per input phase.
 * OnInput hit-tests the canvases, takes the topmost hit and passes it to the press, the release or
 * the hover and drag step; scrolling, the selected object and the world targets follow. The steps
 * share pointer_, which carries the pressed, dragged and entered objects from frame to frame.
 * Handlers may destroy objects, so the steps read their targets again through Ref between calls.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ClippingArea.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/WorldPointerTarget.h"

#include <algorithm>

namespace engine {

namespace {
EventSystem* current = nullptr;
constexpr double kMultiClickSeconds = 0.3;

// Whether a clipping area among the parents of `o` (the object itself included) hides the point.
bool IsClipped(const Object* o, Vector2 p) {
    // One hiding area is enough: inside nested viewports a point must be visible in each of them.
    // The enabled state is asked of the component, since ClippingArea is a bare interface.
    for (; o; o = o->Parent())
        for (auto& c : o->Components())
            if (auto* clip = ComponentCast<const ClippingArea>(c.get()); clip && c->IsActiveAndEnabled() && !clip->IsVisibleAt(p))
                return true;
    return false;
}

struct CanvasEntry {
    Canvas* canvas;
    int treeIndex;
};
} // namespace

// Event systems form a chain: the newest becomes current and remembers the one before it, which
// its destructor puts back if it is still current.
EventSystem::EventSystem() : previous_(current) { current = this; }

EventSystem::~EventSystem() {
    // Targets that outlive the event system forget it.
    for (WorldPointerTarget* t : worldTargets_) t->registeredWith_ = nullptr;
    if (current == this) current = previous_;
}

EventSystem* EventSystem::Current() { return current; }

// The threshold is meant for a screen 1080 pixels wide and grows with the width: a value of 10
// becomes 20 pixels at 2160.
float EventSystem::DragThresholdInPixels() const { return pixelDragThreshold * float(Screen::width()) / 1080.0f; }

// Null between the press and the moment the drag really starts, although the drag handler is
// already known.
Object* EventSystem::DraggedObject() const { return pointer_.dragging ? pointer_.pointerDrag.Get() : nullptr; }

// ---- hit test ----

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 point) const {
    std::vector<Canvas*> found = FindObjectsOfType<Canvas>();
    std::vector<CanvasEntry> canvases;
    for (size_t i = 0; i < found.size(); ++i)
        if (found[i]->IsActiveAndEnabled()) canvases.push_back({found[i], int(i)});
    // Sorted from front to back, the reverse of the drawing order, so that the first hit is the
    // topmost one.
    std::stable_sort(canvases.begin(), canvases.end(), [](const CanvasEntry& a, const CanvasEntry& b) {
        if (a.canvas->sortingOrder != b.canvas->sortingOrder) return a.canvas->sortingOrder > b.canvas->sortingOrder;
        return a.treeIndex > b.treeIndex;
    });
    std::vector<RaycastResult> hits;
    for (const CanvasEntry& entry : canvases) {
        std::vector<Graphic*> graphics = entry.canvas->GetObject()->GetComponentsInChildren<Graphic>();
        // Later elements are drawn over earlier ones, so the walk runs backwards.
        for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
            Graphic* g = *it;
            Object* o = g->GetObject();
            // The search below a canvas also reaches graphics of canvases nested in it. Comparing
            // the nearest canvas counts each graphic once, at its own canvas's place in the order.
            if (!g->raycastTarget || !g->IsActiveAndEnabled() || Canvas::Of(o) != entry.canvas) continue;
            if (!g->Raycast(point) || !CanvasGroup::BlocksRaycastsFor(o) || IsClipped(o, point)) continue;
            hits.push_back({.object = Ref<Object>(o), .graphic = Ref<Graphic>(g), .screenPosition = point, .depth = int(hits.size())});
        }
    }
    return hits;
}

bool EventSystem::IsPointerOverUI() const { return overUI_; }

// ---- the frame ----

void EventSystem::OnInput() {
    // A selected object that was destroyed or hidden is selected no more.
    if (Object* s = selected_.Get(); !s || !s->ActiveInHierarchy()) selected_.Reset();

    // Includes the frame of the release, so the element under the pointer is still found if the
    // pointer is no longer reported as present.
    const bool present = Input::pointerPresent() || Input::GetPointer() || Input::GetPointerUp();
    Vector2 position = Input::pointerPosition();
    // A new press may land far from the last known position; that jump must not count as movement.
    pointer_.delta = Input::GetPointerDown() ? Vector2{} : position - pointer_.position;
    pointer_.position = position;
    pointer_.scrollDelta = Input::scrollDelta();
    pointer_.used = false;

    std::vector<RaycastResult> hits;
    if (present) hits = RaycastAll(position);
    pointer_.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    overUI_ = !hits.empty();
    Object* over = pointer_.pointerCurrentRaycast.Get();

    if (Input::GetPointerDown()) {
        ProcessPress(over);
    } else if (Input::GetPointerUp()) {
        ProcessRelease(over);
    } else {
        HandleEnterAndExit(present ? over : nullptr);
        if (Input::GetPointer()) ProcessDrag();
    }

    if (pointer_.scrollDelta.x != 0 || pointer_.scrollDelta.y != 0)
        ExecuteEvents::ExecuteHierarchy(over, pointer_, &IScrollHandler::OnScroll);

    if (Object* s = selected_.Get()) {
        BaseEventData data;
        ExecuteEvents::Execute(s, data, &IUpdateSelectedHandler::OnUpdateSelected);
    }

    if (Input::GetPointerDown() || Input::GetPointerUp()) {
        const bool down = Input::GetPointerDown();
        // Callbacks may add or remove targets, so the loop runs over a copy and skips those that
        // have left the real list, including destroyed ones.
        for (WorldPointerTarget* t : std::vector(worldTargets_)) {
            if (std::find(worldTargets_.begin(), worldTargets_.end(), t) == worldTargets_.end()) continue;
            if (down) t->OnWorldPointerDown(position, overUI_);
            else t->OnWorldPointerUp(position, overUI_);
        }
    }
}

void EventSystem::ProcessPress(Object* over) {
    PointerEventData& p = pointer_;
    p.eligibleForClick = true;
    p.delta = {};
    p.dragging = false;
    // Set before OnInitializePotentialDrag, so a handler can clear it to have its drag begin with
    // the first movement.
    p.useDragThreshold = true;
    p.pressPosition = p.position;
    p.pointerPressRaycast = p.pointerCurrentRaycast;

    // A press elsewhere takes the selection away (a focused field loses focus).
    if (Object* selectHandler = ExecuteEvents::GetEventHandler<ISelectHandler>(over); selectHandler != selected_.Get())
        SetSelectedGameObject(nullptr);

    HandleEnterAndExit(over);

    // Held as a Ref because the handlers called below may destroy the element.
    Ref<Object> overRef(over);
    Object* dragHandler = ExecuteEvents::GetEventHandler<IDragHandler>(over);
    p.pointerDrag = Ref<Object>(dragHandler);
    if (dragHandler) ExecuteEvents::Execute(dragHandler, p, &IInitializePotentialDragHandler::OnInitializePotentialDrag);

    over = overRef.Get();
    Object* pressed = ExecuteEvents::ExecuteHierarchy(over, p, &IPointerDownHandler::OnPointerDown);
    // An object that handles clicks but not presses is still remembered, so that it can get its
    // click on release.
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(overRef.Get());

    const double now = Time::unscaledTime();
    // Presses on the same object at 10.0 and 10.2 seconds count 1 and 2; one at 10.6 starts again
    // at 1, as 0.4 seconds have passed.
    if (pressed && pressed == p.lastPress.Get() && now - p.clickTime < kMultiClickSeconds) ++p.clickCount;
    else p.clickCount = 1;
    p.clickTime = now;

    p.pointerPress = Ref<Object>(pressed);
    p.rawPointerPress = overRef;
    p.lastPress = Ref<Object>(pressed);
}

void EventSystem::ProcessDrag() {
    PointerEventData& p = pointer_;
    Object* drag = p.pointerDrag.Get();
    if (!p.IsPointerMoving()) return;
    if (!drag) {
        // Nothing takes the drag, but a pointer that wandered this far is no tap either.
        if (p.eligibleForClick && Vector2::Distance(p.pressPosition, p.position) >= DragThresholdInPixels()) p.eligibleForClick = false;
        return;
    }
    if (!p.dragging) {
        float moved = Vector2::Distance(p.pressPosition, p.position);
        if (p.useDragThreshold && moved < DragThresholdInPixels()) return;
        p.dragging = true;
        p.eligibleForClick = false;  // a drag is never a tap
        ExecuteEvents::Execute(drag, p, &IBeginDragHandler::OnBeginDrag);
        // The drag belongs to another object (a scroll view taking a drag that began on one of
        // its buttons): the pressed object is released now.
        if (Object* pressed = p.pointerPress.Get(); pressed && pressed != p.pointerDrag.Get()) {
            ExecuteEvents::Execute(pressed, p, &IPointerUpHandler::OnPointerUp);
            // Forgetting the pressed object here keeps the release from sending it a second
            // OnPointerUp.
            p.pointerPress.Reset();
            p.rawPointerPress.Reset();
        }
    }
    // Read again because OnBeginDrag may have destroyed the object or cleared pointerDrag. The
    // frame that begins a drag also delivers its first OnDrag.
    if (Object* d = p.pointerDrag.Get()) ExecuteEvents::Execute(d, p, &IDragHandler::OnDrag);
}

void EventSystem::ProcessRelease(Object* over) {
    PointerEventData& p = pointer_;
    Ref<Object> overRef(over);
    // The last movement before the release still drags.
    ProcessDrag();

    if (Object* pressed = p.pointerPress.Get()) ExecuteEvents::Execute(pressed, p, &IPointerUpHandler::OnPointerUp);

    // A click needs press and release to resolve to the same handler, not the same element:
    // pressing a button's label and releasing on its background still clicks the button.
    Object* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(overRef.Get());
    if (Object* pressed = p.pointerPress.Get(); pressed && pressed == clickHandler && p.eligibleForClick)
        ExecuteEvents::Execute(pressed, p, &IPointerClickHandler::OnPointerClick);

    if (p.dragging && p.pointerDrag.Get()) ExecuteEvents::ExecuteHierarchy(overRef.Get(), p, &IDropHandler::OnDrop);
    if (p.dragging)
        if (Object* d = p.pointerDrag.Get()) ExecuteEvents::Execute(d, p, &IEndDragHandler::OnEndDrag);

    // Cleared only after the notices, whose handlers can still read the press and drag state.
    p.eligibleForClick = false;
    p.dragging = false;
    p.pointerPress.Reset();
    p.rawPointerPress.Reset();
    p.pointerDrag.Reset();

    HandleEnterAndExit(Input::pointerPresent() ? overRef.Get() : nullptr);
}

void EventSystem::HandleEnterAndExit(Object* newEnter) {
    PointerEventData& p = pointer_;
    Object* old = p.pointerEnter.Get();
    // A destroyed object reads as null while its handle is still set; going on in that case clears
    // the stale reference.
    if (old == newEnter && (old || p.pointerEnter.GetHandle().IsNull())) return;

    // The deepest object that is a parent of both (or null): the chain above it stays entered.
    Object* common = nullptr;
    if (old && newEnter)
        for (Object* o = old; o; o = o->Parent())
            if (newEnter->IsChildOf(o)) {
                common = o;
                break;
            }

    // Moving from B to C, both children of A, exits B and enters C while A stays entered. Each
    // chain is collected before its notices go out, since handlers may destroy or move objects.
    std::vector<Ref<Object>> exits;
    for (Object* o = old; o && o != common; o = o->Parent()) exits.emplace_back(o);
    for (auto& r : exits)
        if (Object* o = r.Get()) ExecuteEvents::Execute(o, p, &IPointerExitHandler::OnPointerExit);

    p.pointerEnter = Ref<Object>(newEnter);
    std::vector<Ref<Object>> enters;
    for (Object* o = newEnter; o && o != common; o = o->Parent()) enters.emplace_back(o);
    for (auto& r : enters)
        if (Object* o = r.Get()) ExecuteEvents::Execute(o, p, &IPointerEnterHandler::OnPointerEnter);
}

void EventSystem::SetSelectedGameObject(Object* object) {
    // Handlers of OnDeselect and OnSelect that try to change the selection are ignored, which
    // prevents nested changes.
    if (selectionGuard_) return;
    if (object == selected_.Get() && (object || selected_.GetHandle().IsNull())) return;
    selectionGuard_ = true;
    Ref<Object> old = selected_;
    // Changed before OnDeselect runs, so the old object's handler already sees the new selection.
    selected_ = Ref<Object>(object);
    BaseEventData data;
    if (Object* o = old.Get()) ExecuteEvents::Execute(o, data, &IDeselectHandler::OnDeselect);
    if (Object* n = selected_.Get()) ExecuteEvents::Execute(n, data, &ISelectHandler::OnSelect);
    selectionGuard_ = false;
}

void EventSystem::OnSceneUnloading() {
    // The state is dropped without sending exit, release or deselect notices. World targets stay
    // registered.
    pointer_ = PointerEventData{};
    selected_.Reset();
    overUI_ = false;
}

void EventSystem::AddWorldPointerTarget(WorldPointerTarget* target) {
    if (!target) return;
    // A target belongs to one event system at a time, so it leaves the old one first. Adding it
    // twice to the same system has no further effect.
    if (target->registeredWith_ && target->registeredWith_ != this) target->registeredWith_->RemoveWorldPointerTarget(target);
    target->registeredWith_ = this;
    if (std::find(worldTargets_.begin(), worldTargets_.end(), target) == worldTargets_.end()) worldTargets_.push_back(target);
}

void EventSystem::RemoveWorldPointerTarget(WorldPointerTarget* target) {
    if (!target) return;
    std::erase(worldTargets_, target);
    if (target->registeredWith_ == this) target->registeredWith_ = nullptr;
}

WorldPointerTarget::~WorldPointerTarget() {
    // Leaves the list on destruction, so the event system keeps no dangling pointer; its own
    // destructor clears registeredWith_ for the opposite order.
    if (registeredWith_) registeredWith_->RemoveWorldPointerTarget(this);
}

} // namespace engine
