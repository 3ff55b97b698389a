#include "engine/render/MeshQuadRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

#include <vector>

namespace engine {

namespace {
// Cells per side under a perspective camera. The renderers interpolate texture coordinates
// linearly across a triangle on screen, which is exact for an orthographic view but bends the
// picture of a rectangle turned away from a perspective camera; small cells keep that error
// below a pixel or two at phone sizes.
constexpr int kPerspectiveCells = 8;
} // namespace

MeshQuadRenderer::MeshQuadRenderer(const MeshQuadRenderer& other)
    : Component(other),
      size(other.size),
      pivot(other.pivot),
      sharedMaterial(other.sharedMaterial),
      color(other.color),
      sortingLayer(other.sortingLayer),
      sortingOrder(other.sortingOrder) {}

bool MeshQuadRenderer::HasOwnMaterial() const { return sharedMaterial && own_.lock() == sharedMaterial; }

Material& MeshQuadRenderer::material() {
    if (!HasOwnMaterial()) {
        sharedMaterial = sharedMaterial ? sharedMaterial->Instance() : std::make_shared<Material>();
        own_ = sharedMaterial;
    }
    return *sharedMaterial;
}

Texture2D* MeshQuadRenderer::mainTexture() const { return sharedMaterial ? sharedMaterial->mainTexture.get() : nullptr; }

void MeshQuadRenderer::GetWorldCorners(Vector3 out[4]) const {
    Rect r = LocalRect();
    const Transform* t = GetTransform();
    out[0] = t->TransformPoint({r.xMin(), r.yMin(), 0});
    out[1] = t->TransformPoint({r.xMin(), r.yMax(), 0});
    out[2] = t->TransformPoint({r.xMax(), r.yMax(), 0});
    out[3] = t->TransformPoint({r.xMax(), r.yMin(), 0});
}

void MeshQuadRenderer::Draw(Renderer& renderer, const Camera& camera) const {
    Vector3 world[4];
    GetWorldCorners(world);
    const Vector3 origin = world[0], alongU = world[3] - world[0], alongV = world[1] - world[0];
    const int cells = camera.orthographic ? 1 : kPerspectiveCells;

    std::vector<RenderVertex> vertices;
    vertices.reserve((cells + 1) * (cells + 1));
    for (int j = 0; j <= cells; ++j)
        for (int i = 0; i <= cells; ++i) {
            float u = float(i) / cells, v = float(j) / cells;
            Vector3 screen = camera.WorldToScreenPoint(origin + alongU * u + alongV * v);
            // NOTE: a point at or behind the near plane has no screen position; such a rectangle
            // is skipped whole, as sprites are.
            if (!camera.orthographic && screen.z <= camera.nearClipPlane) return;
            vertices.push_back({Vector2(screen), color, {u, v}});
        }
    if (cells == 1) {
        // One cell: the corners in the order of a user-interface quad (lower-left, upper-left,
        // upper-right, lower-right; the same two triangles), which a renderer may draw as an
        // upright copy (the software one then filters the picture as it does every other).
        const RenderVertex quad[4] = {vertices[0], vertices[2], vertices[3], vertices[1]};
        static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
        renderer.DrawGeometry(mainTexture(), quad, kQuad);
        return;
    }
    std::vector<int> indices;
    indices.reserve(cells * cells * 6);
    for (int j = 0; j < cells; ++j)
        for (int i = 0; i < cells; ++i) {
            int a = j * (cells + 1) + i, b = a + 1, c = a + cells + 1, d = c + 1;
            indices.insert(indices.end(), {a, c, d, a, d, b});
        }
    renderer.DrawGeometry(mainTexture(), vertices, indices);
}

} // namespace engine
