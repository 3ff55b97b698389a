/*
 * Paints on a textured quad in the world, by pointer or, until the first press, by waves that draw
 * themselves. Both ways end in PaintAt, which casts a ray from a screen point, turns the hit into
 * a texture pixel and joins it to the previous dot. That previous dot is shared state: whatever
 * breaks a line has to reset it, or the next dot is joined to the old one.
 */
#include "app/demos/PaintDemoBrush.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/physics3d/QuadCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshQuadRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

namespace halden {

using namespace engine;

namespace {

// A round dot with a soft rim a pixel wide, blended over what is there.
void PaintDot(Texture2D& texture, Vector2 centre, float radius, Color color) {
    // One pixel more than the radius leaves room for the soft rim; the loops clip the area to the
    // texture.
    const int x0 = int(std::floor(centre.x - radius - 1)), x1 = int(std::ceil(centre.x + radius + 1));
    const int y0 = int(std::floor(centre.y - radius - 1)), y1 = int(std::ceil(centre.y + radius + 1));
    for (int y = std::max(0, y0); y <= std::min(texture.height() - 1, y1); ++y)
        for (int x = std::max(0, x0); x <= std::min(texture.width() - 1, x1); ++x) {
            float d = std::hypot(x + 0.5f - centre.x, y + 0.5f - centre.y);
            // With radius 10, a pixel centre 9.5 away is fully covered, one at 10 half and one at
            // 10.5 not at all.
            float cover = std::clamp(radius + 0.5f - d, 0.0f, 1.0f) * color.a;
            if (cover <= 0) continue;
            Color under = texture.GetPixel(x, y);
            Color mixed = Color::Lerp(under, color, cover);
            // Keeps the larger alpha, so that a faint rim doesn't make an opaque pixel
            // see-through.
            mixed.a = std::max(under.a, cover);
            texture.SetPixel(x, y, mixed);
        }
}

} // namespace

void PaintDemoBrush::Start() {
    camera_ = GetComponent<Camera>();
    // Makes the rings agree with the starting colour.
    SelectColor(selected_);
}

void PaintDemoBrush::SelectColor(int index) {
    if (index < 0 || index >= int(palette.size())) return;
    selected_ = index;
    for (size_t i = 0; i < rings.size(); ++i)
        if (Object* ring = rings[i].Get()) ring->SetActive(int(i) == index);
}

void PaintDemoBrush::StartOver() {
    MeshQuadRenderer* quad = drawing.Get();
    if (!quad || !blankDrawing) return;
    // Paints on a copy, so the blank drawing can serve again next time.
    quad->material().mainTexture = blankDrawing->Copy();
    quad->material().mainTexture->Apply();
    lastDot_.reset();
}

void PaintDemoBrush::Update() {
    if (Input::GetPointerDown()) {
        // A press on a button is the interface's; it never paints, but it ends the waves.
        EventSystem* events = EventSystem::Current();
        // Decided once for the whole press: a drag that began on a button doesn't paint even after
        // leaving it.
        stroking_ = !(events && events->IsPointerOverUI());
        touched_ = true;
        lastDot_.reset();
    }
    if (stroking_ && Input::GetPointer() && selected_ < int(palette.size()))
        PaintAt(Input::pointerPosition(), palette[selected_]);
    if (Input::GetPointerUp()) {
        stroking_ = false;
        lastDot_.reset();
    }
    if (!touched_) PaintDemoWave();
}

bool PaintDemoBrush::PaintAt(Vector2 screenPoint, Color color) {
    Camera* camera = camera_.Get();
    if (!camera) return false;
    RaycastHit hit;
    MeshQuadRenderer* quad = nullptr;
    if (Physics3D::Raycast(camera->ScreenPointToRay(screenPoint), &hit)) quad = hit.collider->GetComponent<MeshQuadRenderer>();
    if (!quad || !quad->mainTexture()) {
        lastDot_.reset();  // off the drawing: the line starts again where the pointer comes back
        return false;
    }
    std::shared_ptr<Texture2D> texture = quad->material().mainTexture;
    Vector2 dot{hit.textureCoord.x * texture->width(), hit.textureCoord.y * texture->height()};
    const float radius = float(brushRadius);
    // The texture is compared too, so a line isn't carried over to another quad or to a fresh
    // copy.
    if (lastDot_ && lastTexture_.lock() == texture) {
        // Dots a third of a radius apart, so that a quick drag still paints a solid line.
        float length = Vector2::Distance(*lastDot_, dot);
        // With radius 12 the dots are 4 pixels apart, so a move of 30 takes 8 steps. A pointer at
        // rest still gets one.
        int steps = std::max(1, int(std::ceil(length / std::max(1.0f, radius / 3))));
        for (int i = 1; i <= steps; ++i) PaintDot(*texture, Vector2::Lerp(*lastDot_, dot, float(i) / steps), radius, color);
    } else {
        PaintDot(*texture, dot, radius, color);
    }
    // Applied once, after the whole run of dots.
    texture->Apply();
    lastDot_ = dot;
    lastTexture_ = texture;
    return true;
}

void PaintDemoBrush::PaintDemoWave() {
    MeshQuadRenderer* quad = drawing.Get();
    Camera* camera = camera_.Get();
    // An empty palette or a wave of no length would mean dividing by zero below.
    if (!quad || !camera || palette.empty() || demoWaveSeconds <= 0) return;
    demoTime_ += Time::deltaTime();
    // With waves of 2 s, a time of 5 s is in wave 2, half way along.
    const int wave = int(demoTime_ / demoWaveSeconds);
    // Left to right across the drawing, a wave a little lower each time.
    Vector3 corners[4];
    quad->GetWorldCorners(corners);
    auto paintWave = [&](int w, float progress) {
        float along = 0.1f + 0.8f * std::clamp(progress, 0.0f, 1.0f);
        // Waves 0, 1 and 2 are centred at 0.72, 0.50 and 0.28 of the height and swing by 0.08
        // around that.
        float height = 0.72f - 0.22f * w + 0.08f * std::sin(along * 3 * kPi);
        Vector3 world = corners[0] + (corners[3] - corners[0]) * along + (corners[1] - corners[0]) * height;
        Vector3 screen = camera->WorldToScreenPoint(world);
        // Goes back through the screen, so a wave takes the same path as a pointer. The remainder
        // wraps round the palette, starting from the selected colour.
        PaintAt({screen.x, screen.y}, palette[(selected_ + w) % palette.size()]);
    };
    if (wave != demoWave_) {
        if (demoWave_ >= 0 && demoWave_ < demoWaves) paintWave(demoWave_, 1);  // its end, missed between frames
        demoWave_ = wave;
        // Otherwise a line would run from the end of one wave to the start of the next.
        lastDot_.reset();
        if (wave < demoWaves) paintWave(wave, 0);  // its start
    }
    if (wave < demoWaves) paintWave(wave, std::fmod(demoTime_, demoWaveSeconds) / demoWaveSeconds);
}

} // namespace halden
