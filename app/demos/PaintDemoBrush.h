#pragma once
// PaintDemoBrush: the brush of "Demo Pintura", on the scene's camera. A touch on the drawing, and
// a drag over it, paints round dots in the chosen colour: the pointer's screen point becomes a
// ray from this camera, the ray's hit on the drawing reports a texture coordinate (u, v), and
// (u × width, v × height) is the pixel painted. A drag joins its dots into a line.
//
// The first dot gives the drawing's renderer its own material (a copy of the blank drawing), so
// the authored drawing stays blank and StartOver() begins again from it.
//
// Until the first touch the brush paints a few waves by itself, each in the next colour of the
// palette, through the same ray: a glance at the screen shows what it does.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <memory>
#include <optional>
#include <vector>

namespace engine {
class Camera;
class MeshQuadRenderer;
class Object;
class Texture2D;
} // namespace engine

namespace halden {

class PaintDemoBrush : public engine::Component {
public:
    PaintDemoBrush() = default;
    PaintDemoBrush(const PaintDemoBrush&) = default;
    const char* TypeName() const override { return "PaintDemoBrush"; }

    // The colours of the colour buttons; entry i belongs to button i, whose selection ring is
    // rings[i] (shown while that colour is chosen).
    std::vector<engine::Color> palette;
    std::vector<engine::Ref<engine::Object>> rings;
    // The drawing and the blank picture it starts from.
    engine::Ref<engine::MeshQuadRenderer> drawing;
    std::shared_ptr<engine::Texture2D> blankDrawing;
    // The dot's radius in texture pixels.
    int brushRadius = 6;
    // The waves painted before the first touch, and how long each takes.
    int demoWaves = 3;
    float demoWaveSeconds = 0.3f;

    void SelectColor(int index);
    int selectedColor() const { return selected_; }
    // The drawing becomes a fresh copy of the blank one.
    void StartOver();

protected:
    void Start() override;
    void Update() override;

private:
    // Paints where the ray through `screenPoint` meets a textured quad; false when it meets none.
    bool PaintAt(engine::Vector2 screenPoint, engine::Color color);
    void PaintDemoWave();

    engine::Ref<engine::Camera> camera_;
    int selected_ = 0;
    bool stroking_ = false;  // a touch that began away from the interface is held
    bool touched_ = false;   // the student has painted or pressed a button: no more waves
    // The last dot of the current line, in pixels of the texture it was painted on.
    std::optional<engine::Vector2> lastDot_;
    std::weak_ptr<engine::Texture2D> lastTexture_;
    float demoTime_ = 0;
    int demoWave_ = -1;
};

} // namespace halden
