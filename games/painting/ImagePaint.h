#pragma once
// ImagePaint: the painting game, on the camera of the painting view. The student colours a line
// drawing that lies on a textured surface (a MeshQuadRenderer with a QuadCollider) with four
// tools: the square brush, the scratch tool (rubs paint away to transparency), the eraser (paints
// colorErease) and the paint bucket (a flood fill of white areas that spreads over many frames,
// see BucketFill). The palette is a row of colour buttons (BasePageIndicator). All painting goes
// to a working copy of the drawing, so the drawing itself stays as it was.
//
// Every frame (see Update):
//   pointer went down     `clicked` is set (not when the press is on the interface: a button)
//   not clicked           nothing more
//   ray from `cam`        nothing hit, or a surface without material or texture: nothing more
//   first touch           the working texture: textureBuffer (saveImage), else a copy of
//                         textureDefault that becomes the hit renderer's own main texture
//   held                  Paint / Scratch / Erase apply at the hit pixel (u × width, v × height)
//   went up               `clicked` cleared; a brush stroke that painted raises onDrawEnd; with
//                         the bucket and fewer than 6 fills in the last 12 s, a fill starts there
//
// The bucket's limit: each fill adds 1 to countClickBucket, and 12 seconds of scaled time later
// RestoreCountClicks takes it away again, so at most 6 fills start within any 12 seconds.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "games/painting/BucketFill.h"
#include "games/painting/TypeTool.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Button;
class Camera;
class MeshQuadRenderer;
class Texture2D;
} // namespace engine

namespace halden {

class BasePageIndicator;

class ImagePaint : public engine::Component {
public:
    static constexpr int kMinBrush = 1;
    static constexpr int kMaxBrush = 30;
    static constexpr int kBucketFillsPerWindow = 6;
    static constexpr float kBucketWindowSeconds = 12;

    ImagePaint();
    ImagePaint(const ImagePaint&) = default;
    ~ImagePaint() override;
    const char* TypeName() const override { return "ImagePaint"; }

    engine::Ref<engine::Camera> cam;
    std::shared_ptr<engine::Texture2D> textureCatched;
    int sizeBrush = 4;
    std::vector<engine::Ref<BasePageIndicator>> indicatorsColors;
    std::vector<engine::Color> colorsBrush;
    TypeTool toolType = TypeTool::Paint;
    engine::Color colorErease = engine::Color::White();
    engine::Color currentColor = engine::Color::White();
    std::shared_ptr<engine::Texture2D> textureDefault;
    std::shared_ptr<engine::Texture2D> textureBuffer;
    engine::Event<> onDrawEnd;
    // A bucket release that the limit turned away (so the screen can ask for a moment's wait).
    engine::Event<> onBucketLimit;
    engine::Ref<engine::Button> nextButton;
    engine::Ref<engine::MeshQuadRenderer> renderForBuffer;
    bool hasBeenNormalized = false;
    bool saveImage = false;
    bool clicked = false;
    float countClickBucket = 0;

    // ---- what buttons call ----
    // Selects the tool named exactly "Paint", "Scratch", "Erase" or "Bucket"; any other name is
    // logged and leaves the tool as it was.
    void SetToolByName(const std::string& nameTool);
    void ResizeBrush(int amount);
    void SelectIndicator(BasePageIndicator* indi);
    // The working texture becomes a fresh copy of textureDefault, shown on renderForBuffer.
    void RestoreToInitImage();

    // ---- the tools, at a pixel position of the working texture ----
    void RectBrush(engine::Vector2 position);
    void Scratch(engine::Vector2 position);
    void Erase(engine::Vector2 position);
    // The bucket's release: counts the click, and fills from `pixel` unless the colour is
    // transparent or opaque white.
    void BucketTool(engine::Color colour, engine::Vector2 pixel, std::shared_ptr<engine::Texture2D> texture);
    void RestoreCountClicks();
    void SetColorByIndex(int colorIndex);
    // Whether a colour counts as painted (alpha above 0.1).
    static bool NormalizeTransparency(engine::Color colour) { return colour.a > 0.1f; }
    // A new copy of textureDefault.
    std::shared_ptr<engine::Texture2D> Copy() const;
    std::shared_ptr<engine::Texture2D> Copy(engine::MeshQuadRenderer* renderer) const;

    // The fills still spreading.
    int RunningFills() const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void ApplyToolSelected(engine::Vector2 position);
    // One brush square of 2s × 2s pixels around `position`, changing only painted pixels.
    template <class Change>
    void Square(engine::Vector2 position, Change change);
    void FillWithBucketTool(engine::Vector2 initPos, std::shared_ptr<engine::Texture2D> texture);

    // The running fills; a copy of the component starts without any.
    struct Fills {
        std::vector<std::unique_ptr<BucketFill>> list;
        Fills() = default;
        Fills(const Fills&) {}
        Fills& operator=(const Fills&) { return *this; }
    };
    Fills fills_;
};

} // namespace halden
