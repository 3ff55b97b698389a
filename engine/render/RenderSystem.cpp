/*
 * Draws a frame by recording it first, so that sending it can be skipped when it equals the last
 * one sent. OnDraw passes the current target to DrawFrame, which records the sprites and quads of
 * each active camera in depth order and then the canvases, so the interface lies over the world.
 * CanvasPainter walks a canvas's object tree and narrows the clip at masks on the way down. The
 * recording's fingerprint is then compared with the stored one before the replay. SetTarget
 * forgets that fingerprint, so a new target gets a full frame.
 */
#include "engine/render/RenderSystem.h"

#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRecorder.h"
#include "engine/render/MeshQuadRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/UiDrawContext.h"
#include "engine/sdl/OffscreenTarget.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"

#include <algorithm>
#include <optional>

namespace engine {

namespace {
using Clip = std::optional<PixelRect>;

Clip Narrow(const Clip& clip, const Rect& screenRect) {
    PixelRect r = PixelRect::Covering(screenRect);
    // No clip means no limit, so the mask's rectangle stands alone; otherwise a clip of x 0 to 100
    // and a mask at 50 to 150 leave 50 to 100.
    return clip ? PixelRect::Intersect(*clip, r) : r;
}

// The clip that the masks on `o` put on its descendants.
Clip ClipForChildren(const Object* o, Clip clip) {
    // Enabled masks on one object add up, each cutting the clip left by the one before.
    for (auto& c : o->Components()) {
        if (!c->IsEnabled()) continue;
        if (auto* m = ComponentCast<const Mask>(c.get())) clip = Narrow(clip, m->ScreenClipRect());
        else if (auto* m2 = ComponentCast<const RectMask2D>(c.get())) clip = Narrow(clip, m2->ScreenClipRect());
    }
    return clip;
}

// Paints one canvas depth first: an object's graphics go before its children's, so children appear
// on top.
class CanvasPainter {
public:
    CanvasPainter(Renderer& renderer, Canvas& canvas) : renderer_(renderer), canvas_(canvas), context_(renderer, canvas.scaleFactor()) {}

    void Paint() {
        // A nested canvas starts with the clips of the masks above it.
        std::vector<const Object*> above;
        // Starts at the parent because Visit applies the masks on the canvas object itself.
        for (const Object* p = canvas_.GetObject()->Parent(); p; p = p->Parent()) above.push_back(p);
        Clip clip;
        for (auto it = above.rbegin(); it != above.rend(); ++it) clip = ClipForChildren(*it, clip);
        Visit(canvas_.GetObject(), clip);
        SetClip(std::nullopt);
    }

private:
    void Visit(Object* o, const Clip& clip) {
        if (!o->ActiveInHierarchy()) return;
        if (o != canvas_.GetObject())
            if (Canvas* nested = o->GetComponent<Canvas>(); nested && nested->IsEnabled()) return;  // drawn in its own turn
        const Mask* mask = o->GetComponent<Mask>();
        // A hidden mask graphic is not drawn, yet the mask still clips the children below.
        const bool hideOwnGraphic = mask && mask->IsEnabled() && !mask->showMaskGraphic;
        for (auto& c : o->Components()) {
            auto* g = ComponentCast<Graphic>(c.get());
            if (!g || !g->IsEnabled() || hideOwnGraphic) continue;
            if (clip && clip->IsEmpty()) continue;
            SetClip(clip);
            g->Draw(context_);
            g->ClearDirty();
        }
        // Worked out after the object's own graphics, which its masks do not clip.
        Clip inner = ClipForChildren(o, clip);
        for (Object* child : o->Children()) Visit(child, inner);
    }

    void SetClip(const Clip& clip) {
        // clipSet_ tells "nothing sent yet" from "sent as unclipped", since current_ is empty in
        // both cases.
        if (clipSet_ && clip == current_) return;
        renderer_.SetClip(clip);
        current_ = clip;
        clipSet_ = true;
    }

    Renderer& renderer_;
    Canvas& canvas_;
    UiDrawContext context_;
    Clip current_;
    bool clipSet_ = false;
};

// A sprite renderer or a mesh quad renderer (one of the two is set): both are sorted together.
struct SpriteEntry {
    SpriteRenderer* renderer;
    MeshQuadRenderer* quad;
    int sortingLayer;
    int sortingOrder;
    float depth;
    int treeIndex;
};

void DrawSprites(Renderer& r, const Camera& camera) {
    std::vector<SpriteEntry> entries;
    int index = 0;
    const Transform* ct = camera.GetTransform();
    // One search for both kinds gives them a common numbering, which settles ties in the sort.
    for (Component* c : FindObjectsOfType<Component>()) {
        auto* s = ComponentCast<SpriteRenderer>(c);
        auto* q = s ? nullptr : ComponentCast<MeshQuadRenderer>(c);
        if (!s && !q) continue;
        ++index;
        if (!c->IsActiveAndEnabled() || (s && (!s->sprite || s->sprite->IsMissing()))) continue;
        // Masking with 31 keeps the shift in range; layer 33 tests bit 1.
        if (!(camera.cullingMask & (1 << (c->GetObject()->layer & 31)))) continue;
        // Distance is taken along the view direction, not straight to the object: a camera at z =
        // -10 facing +z sees an object at (30, 0, 0) at depth 10.
        float depth = Vector3::Dot(c->GetTransform()->position() - ct->position(), ct->forward());
        entries.push_back({s, q, s ? s->sortingLayer : q->sortingLayer, s ? s->sortingOrder : q->sortingOrder, depth, index});
    }
    // Lower layers go first whatever their order: layer 0 with order 5 lies under layer 1 with
    // order 0.
    std::stable_sort(entries.begin(), entries.end(), [](const SpriteEntry& a, const SpriteEntry& b) {
        if (a.sortingLayer != b.sortingLayer) return a.sortingLayer < b.sortingLayer;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.depth != b.depth) return a.depth > b.depth;  // far ones first
        return a.treeIndex < b.treeIndex;
    });
    static const int quad[6] = {0, 1, 2, 0, 2, 3};
    for (const SpriteEntry& e : entries) {
        if (e.quad) {
            e.quad->Draw(r, camera);
            continue;
        }
        SpriteRenderer& s = *e.renderer;
        Vector3 world[4];
        if (!s.GetWorldCorners(world)) continue;
        Vector3 screen[4];
        for (int i = 0; i < 4; ++i) screen[i] = camera.WorldToScreenPoint(world[i]);
        if (!camera.orthographic && (screen[0].z <= camera.nearClipPlane || screen[2].z <= camera.nearClipPlane)) continue;
        // Edge lengths are measured rather than a bounding box, so a turned sprite still asks for
        // a texture of its real size.
        float w = Vector2::Distance(Vector2(screen[0]), Vector2(screen[3]));
        float h = Vector2::Distance(Vector2(screen[0]), Vector2(screen[1]));
        std::shared_ptr<Texture2D> texture = s.sprite->TextureForPixelSize(w, h);
        if (!texture) continue;
        Rect uv = s.sprite->UvRect();
        float u0 = uv.xMin(), u1 = uv.xMax(), v0 = uv.yMin(), v1 = uv.yMax();
        // Flipping swaps texture coordinates and leaves the corners alone, so the sprite's place
        // does not change.
        if (s.flipX) std::swap(u0, u1);
        if (s.flipY) std::swap(v0, v1);
        RenderVertex v[4] = {
            {Vector2(screen[0]), s.color, {u0, v0}},
            {Vector2(screen[1]), s.color, {u0, v1}},
            {Vector2(screen[2]), s.color, {u1, v1}},
            {Vector2(screen[3]), s.color, {u1, v0}},
        };
        r.DrawGeometry(texture.get(), v, quad);
    }
}
} // namespace

RenderSystem::RenderSystem() = default;
RenderSystem::~RenderSystem() = default;

RenderSystem* RenderSystem::Get() {
    Engine* e = Engine::Current();
    return e ? e->GetSystem<RenderSystem>() : nullptr;
}

void RenderSystem::SetTarget(Renderer* target) {
    target_ = target;
    frameDrawn_ = false;
    sentValid_ = false;
}

OffscreenTarget& RenderSystem::UseOffscreen() {
    if (!offscreen_) offscreen_ = std::make_unique<OffscreenTarget>(Screen::width(), Screen::height());
    offscreen_->Resize(Screen::width(), Screen::height());
    SetTarget(offscreen_.get());
    return *offscreen_;
}

void RenderSystem::OnDraw() {
    // Cleared first so that a frame without a target also counts as unchanged.
    frameChanged_ = false;
    if (!target_) return;
    // Only the system's own target is made to follow the screen size; one set from outside is left
    // alone.
    if (offscreen_ && target_ == offscreen_.get()) offscreen_->Resize(Screen::width(), Screen::height());
    DrawFrame(*target_);
}

void RenderSystem::DrawFrame(Renderer& target) {
    if (!recorder_) recorder_ = std::make_unique<FrameRecorder>();
    FrameRecorder& r = *recorder_;
    r.Reset(target.Width(), target.Height(), target.MaxTextureSize());
    std::vector<Camera*> cameras;
    for (Camera* c : FindObjectsOfType<Camera>())
        if (c->IsActiveAndEnabled()) cameras.push_back(c);
    // Equal depths keep the order in which the cameras were found.
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    Color clear = clearColor;
    for (Camera* c : cameras)
        if (c->clearBackground) {
            // The lowest-depth camera that clears gives the colour for the whole frame; later
            // cameras draw over earlier ones without another clear.
            clear = c->backgroundColor;
            break;
        }
    r.BeginFrame(clear);
    for (Camera* c : cameras) DrawSprites(r, *c);

    std::vector<Canvas*> canvases;
    for (Canvas* c : FindObjectsOfType<Canvas>())
        if (c->IsActiveAndEnabled()) canvases.push_back(c);
    std::stable_sort(canvases.begin(), canvases.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (Canvas* c : canvases) CanvasPainter(r, *c).Paint();

    r.SetClip(std::nullopt);
    // A frame drawn to some other renderer is replayed without a comparison and leaves the record
    // of what target_ last received alone.
    const bool toTarget = &target == target_;
    const uint64_t fingerprint = r.Fingerprint();
    if (toTarget && skipUnchangedFrames && sentValid_ && fingerprint == sentFingerprint_) {
        frameChanged_ = false;
        return;
    }
    r.Replay(target);
    if (toTarget) {
        frameDrawn_ = true;
        frameChanged_ = true;
        sentValid_ = true;
        sentFingerprint_ = fingerprint;
    }
}

} // namespace engine
