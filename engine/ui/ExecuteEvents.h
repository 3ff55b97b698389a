#pragma once
// ExecuteEvents: delivers a notice to the handlers on an object (see EventHandlers.h).
//
//   ExecuteEvents::Execute(object, data, &IPointerDownHandler::OnPointerDown);
//   Object* pressed = ExecuteEvents::ExecuteHierarchy(hit, data, &IPointerDownHandler::OnPointerDown);
//
// Only components that are enabled, on an active object and not being destroyed receive
// notices. Handlers may destroy or hide objects, add components or select others meanwhile: the
// components are taken before the first call and each is checked again before its call.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <vector>

namespace engine {

class ExecuteEvents {
public:
    // Whether `object` has a live component implementing Handler.
    template <class Handler>
    static bool CanHandle(const Object* object) {
        if (!object || !object->ActiveInHierarchy() || object->IsPendingDestroy()) return false;
        for (auto& c : object->Components())
            if (ComponentCast<Handler>(c.get()) && c->IsActiveAndEnabled()) return true;
        return false;
    }

    // The nearest object from `start` up its parents that can handle Handler, or nullptr.
    template <class Handler>
    static Object* GetEventHandler(Object* start) {
        for (Object* o = start; o; o = o->Parent())
            if (CanHandle<Handler>(o)) return o;
        return nullptr;
    }

    // Calls `method` on every live Handler of `object`; true when at least one was called.
    template <class Handler, class Data>
    static bool Execute(Object* object, Data& data, void (Handler::*method)(Data&)) {
        if (!CanHandle<Handler>(object)) return false;
        std::vector<Ref<Component>> targets;
        for (auto& c : object->Components())
            if (ComponentCast<Handler>(c.get())) targets.emplace_back(c.get());
        bool any = false;
        for (auto& ref : targets) {
            Component* c = ref.Get();
            if (!c || !c->IsActiveAndEnabled()) continue;
            (ComponentCast<Handler>(c)->*method)(data);
            any = true;
        }
        return any;
    }

    // Execute on GetEventHandler(start); returns the object that handled it, or nullptr.
    template <class Handler, class Data>
    static Object* ExecuteHierarchy(Object* start, Data& data, void (Handler::*method)(Data&)) {
        Object* target = GetEventHandler<Handler>(start);
        if (!target) return nullptr;
        Ref<Object> keep(target);
        Execute<Handler>(target, data, method);
        return keep.Get();
    }
};

} // namespace engine
