#pragma once
// MeshQuadRenderer: draws one textured rectangle (a quad mesh) in the world at its object's
// transform. The rectangle is `size` world units at a scale of 1, placed by `pivot` (0.5, 0.5:
// centred on the object's position; 0, 0: the lower-left corner there), in the object's own x/y
// plane, then scaled, turned and moved with the object. The texture covers it once: texture
// coordinate (0, 0) at its lower-left corner, (1, 1) at the upper-right one.
//
// It is drawn in the world pass together with the sprite renderers, in the same order:
// sortingLayer, then sortingOrder (higher on top), then distance from the camera (far first),
// then hierarchy order; by every camera whose culling mask has the object's layer. Both faces
// are drawn. Under a perspective camera the rectangle is drawn as a grid of smaller quads, so
// that its texture keeps its perspective when it is turned away from the camera.
//
// Material: sharedMaterial is the material this renderer draws with, possibly shared with
// others. material() gives the renderer one of its own (Material::Instance(): a copy with its
// own copy of the main texture) the first time it is called and keeps drawing with that one;
// the shared material is left as it was. Without a material or a main texture the rectangle is
// drawn in `color` alone. A copy of the renderer (Instantiate) draws with the same material as
// the original until it asks for one of its own.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <memory>

namespace engine {

class Camera;
class Material;
class Renderer;
class Texture2D;

class MeshQuadRenderer : public Component {
public:
    MeshQuadRenderer() = default;
    MeshQuadRenderer(const MeshQuadRenderer& other);
    const char* TypeName() const override { return "MeshQuadRenderer"; }

    Vector2 size{1, 1};
    Vector2 pivot{0.5f, 0.5f};
    std::shared_ptr<Material> sharedMaterial;
    // Multiplies the texture's colours (the whole colour when there is no texture).
    Color color = Color::White();
    int sortingLayer = 0;
    int sortingOrder = 0;

    // The renderer's own material: made from sharedMaterial (an empty one when there is none)
    // the first time, and again after sharedMaterial was set to another material; it becomes
    // sharedMaterial. The reference is valid while the renderer keeps this material.
    Material& material();
    // Whether sharedMaterial is the own material that material() made.
    bool HasOwnMaterial() const;

    // The texture the rectangle is drawn with: the material's main texture, or nullptr.
    Texture2D* mainTexture() const;

    // The rectangle in the object's own space (before its scale).
    Rect LocalRect() const { return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}; }
    // The world-space corners: lower-left, upper-left, upper-right, lower-right.
    void GetWorldCorners(Vector3 out[4]) const;

    // ---- for the render system ----
    // Draws the rectangle as `camera` sees it (called in the world pass, in sorting order).
    void Draw(Renderer& renderer, const Camera& camera) const;

private:
    std::weak_ptr<Material> own_;  // what material() made last
};

} // namespace engine
