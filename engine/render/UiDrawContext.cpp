/*
 * Gathers quads and fans as indexed triangles in an element's local space, then carries the
 * vertices through the element's world matrix and gives them to the renderer with the indices
 * unchanged. The Add methods append, so one mesh can hold many shapes and go out in a single draw.
 */
#include "engine/render/UiDrawContext.h"

#include "engine/core/RectTransform.h"

namespace engine {

void UiMesh::AddQuad(const Rect& p, const Rect& uv, Color color) {
    UiVertex corners[4] = {
        {{p.xMin(), p.yMin()}, color, {uv.xMin(), uv.yMin()}},
        {{p.xMin(), p.yMax()}, color, {uv.xMin(), uv.yMax()}},
        {{p.xMax(), p.yMax()}, color, {uv.xMax(), uv.yMax()}},
        {{p.xMax(), p.yMin()}, color, {uv.xMax(), uv.yMin()}},
    };
    AddQuad(corners);
}

void UiMesh::AddQuad(const UiVertex corners[4]) {
    const int base = int(vertices.size());
    for (int i = 0; i < 4; ++i) vertices.push_back(corners[i]);
    // Both triangles share the diagonal from corner 0 to corner 2. With 4 vertices already in the
    // mesh, base is 4 and the indices are 4, 5, 6 and 4, 6, 7.
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void UiMesh::AddFan(const std::vector<UiVertex>& polygon) {
    if (polygon.size() < 3) return;
    const int base = int(vertices.size());
    vertices.insert(vertices.end(), polygon.begin(), polygon.end());
    // Five points give the triangles (0, 1, 2), (0, 2, 3) and (0, 3, 4), each shifted by base.
    for (int i = 1; i + 1 < int(polygon.size()); ++i) indices.insert(indices.end(), {base, base + i, base + i + 1});
}

void UiDrawContext::DrawMesh(const RectTransform& element, const UiMesh& mesh, const Texture2D* texture) {
    if (mesh.IsEmpty()) return;
    // The screen is the world's z = 0 plane seen straight on: dropping z after the transform is
    // the projection, which also squeezes an element turned about the vertical axis.
    const Matrix4x4 toWorld = element.LocalToWorldMatrix();
    scratch_.resize(mesh.vertices.size());
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        const UiVertex& v = mesh.vertices[i];
        Vector3 p = toWorld.MultiplyPoint({v.position.x, v.position.y, 0});
        scratch_[i] = {{p.x, p.y}, v.color, v.uv};
    }
    renderer_.DrawGeometry(texture, scratch_, mesh.indices);
}

Vector2 UiDrawContext::PixelSize(const RectTransform& element, Vector2 localSize) {
    const Matrix4x4 toWorld = element.LocalToWorldMatrix();
    // Each side is measured after z is dropped: at scale 1, a width of 100 turned 60 degrees about
    // the vertical axis counts as 50.
    Vector3 ax = toWorld.MultiplyVector({localSize.x, 0, 0});
    Vector3 ay = toWorld.MultiplyVector({0, localSize.y, 0});
    return {Vector2(ax.x, ax.y).Magnitude(), Vector2(ay.x, ay.y).Magnitude()};
}

} // namespace engine
