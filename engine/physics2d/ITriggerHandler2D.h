#pragma once
// ITriggerHandler2D: a component that wants to hear about trigger areas. Implement it next to a
// collider (or on the object of the rigid body that carries the collider) and override what you
// need. The physics world calls these on the main thread during the physics step, only for
// components that are enabled on an active object.
//
// `other` is the other collider; it is valid during the call (hold a Ref to keep it). Destroying
// either object inside the callback is safe.

namespace engine {

class Collider2D;

class ITriggerHandler2D {
public:
    virtual ~ITriggerHandler2D() = default;
    // The first physics step in which the two outlines overlap.
    virtual void OnTriggerEnter2D(Collider2D* other) {}
    // Every later physics step in which they still overlap.
    virtual void OnTriggerStay2D(Collider2D* other) {}
    // The first physics step in which they no longer overlap (not sent when either collider was
    // disabled or destroyed meanwhile).
    virtual void OnTriggerExit2D(Collider2D* other) {}
};

} // namespace engine
