/*
 * Builds world values by recursing through ParentTransform up to the root, and sets world values
 * by undoing the parent's share and storing the local remainder. Positions go through full
 * matrices, while rotations multiply quaternions alone, so scale never enters them. Position is
 * read and written through the virtual accessors, so a subclass that overrides them is honoured
 * here too.
 */
#include "engine/core/Transform.h"

#include "engine/core/Object.h"

namespace engine {

Transform* Transform::ParentTransform() const {
    Object* o = GetObject();
    return o && o->Parent() ? o->Parent()->GetTransform() : nullptr;
}

Matrix4x4 Transform::LocalToWorldMatrix() const {
    Matrix4x4 local = Matrix4x4::TRS(localPosition(), localRotation_, localScale_);
    if (Transform* p = ParentTransform()) return p->LocalToWorldMatrix() * local;
    return local;
}

Vector3 Transform::position() const {
    if (Transform* p = ParentTransform()) return p->TransformPoint(localPosition());
    return localPosition();
}

void Transform::SetPosition(Vector3 world) {
    if (Transform* p = ParentTransform()) SetLocalPosition(p->InverseTransformPoint(world));
    else SetLocalPosition(world);
}

Quaternion Transform::rotation() const {
    if (Transform* p = ParentTransform()) return (p->rotation() * localRotation_).Normalized();
    return localRotation_;
}

void Transform::SetRotation(Quaternion q) {
    if (Transform* p = ParentTransform()) localRotation_ = (p->rotation().Inverse() * q).Normalized();
    else localRotation_ = q.Normalized();
}

Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    // Multiplies scales only and ignores the rotations between levels, so a turned child under an
    // unevenly scaled parent gets an approximation.
    for (Transform* p = ParentTransform(); p; p = p->ParentTransform()) s = Vector3::Scale(s, p->localScale_);
    return s;
}

void Transform::Translate(Vector3 delta, bool selfSpace) {
    SetPosition(position() + (selfSpace ? rotation() * delta : delta));
}

void Transform::Rotate(Vector3 eulerDegrees) {
    // Multiplying on the right turns about the object's own axes.
    localRotation_ = (localRotation_ * Quaternion::Euler(eulerDegrees)).Normalized();
}

} // namespace engine
