#pragma once
// Physics3D: ray casts into the world's 3D colliders (QuadCollider), for code that needs the
// surface under a screen point and the texture coordinate there:
//
//   RaycastHit hit;
//   if (Physics3D::Raycast(Camera::main()->ScreenPointToRay(Input::pointerPosition()), &hit))
//       paint at hit.textureCoord ...
//
// A query sees the enabled colliders on active objects of the loaded scenes, where they are now
// (their transforms are read at the call). Layer masks are bit sets over the object layers 0..31
// (bit n: layer n); by default the "ignore raycast" layer (2) is skipped. Main thread only.

#include "engine/physics3d/RaycastHit.h"

#include <limits>

namespace engine {

struct Ray;

class Physics3D {
public:
    static constexpr int kAllLayers = -1;
    static constexpr int kIgnoreRaycastLayer = 2;
    static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);

    // The nearest collider that `ray` meets within `maxDistance` of its origin, on a layer in
    // `layerMask`: true and `*hit` filled (when `hit` is given), or false and `*hit` cleared.
    // On equal distances the collider earlier in the hierarchy wins.
    static bool Raycast(const Ray& ray, RaycastHit* hit = nullptr, float maxDistance = std::numeric_limits<float>::infinity(),
                        int layerMask = kDefaultRaycastLayers);
};

} // namespace engine
