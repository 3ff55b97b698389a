#pragma once
// UiDrawContext: what a Graphic's Draw() gets. A graphic builds a UiMesh in the local space of
// its rectangle (the pivot at the origin, canvas units) and hands it to DrawMesh, which carries
// it through the element's transform to the screen (so rotated elements, including a rotation
// about the vertical axis that squeezes an element, draw as they should), applies the current
// clip and draws it.

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

#include <memory>
#include <vector>

namespace engine {

class RectTransform;
class Texture2D;

struct UiVertex {
    Vector2 position;  // local coordinates of the element's rectangle
    Color color = Color::White();
    Vector2 uv;
};

struct UiMesh {
    std::vector<UiVertex> vertices;
    std::vector<int> indices;

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    bool IsEmpty() const { return indices.empty(); }
    // An axis-aligned quad; uv.x/uv.y is the lower-left texture coordinate.
    void AddQuad(const Rect& position, const Rect& uv, Color color);
    // A quad from four corners (lower-left, upper-left, upper-right, lower-right).
    void AddQuad(const UiVertex corners[4]);
    // A convex polygon as a fan around its first vertex.
    void AddFan(const std::vector<UiVertex>& polygon);
};

class UiDrawContext {
public:
    UiDrawContext(Renderer& renderer, float canvasScale) : renderer_(renderer), canvasScale_(canvasScale) {}

    Renderer& GetRenderer() { return renderer_; }
    // Screen pixels per canvas unit (the canvas scale factor).
    float CanvasScale() const { return canvasScale_; }

    // Draws `mesh` (in the local space of `element`) with `texture` (nullptr: plain colour).
    void DrawMesh(const RectTransform& element, const UiMesh& mesh, const Texture2D* texture);

    // About how many screen pixels a local size of `element` covers (for choosing raster sizes).
    static Vector2 PixelSize(const RectTransform& element, Vector2 localSize);

private:
    Renderer& renderer_;
    float canvasScale_;
    std::vector<RenderVertex> scratch_;
};

} // namespace engine
