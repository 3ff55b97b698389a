/*
 * Resolves the object behind the other collider, or nullptr without one.
 */
#include "engine/physics2d/Collision2D.h"

#include "engine/physics2d/Collider2D.h"

namespace engine {

Object* Collision2D::GetObject() const { return collider ? collider->GetObject() : nullptr; }

} // namespace engine
