/*
 * Turns pointer input into pixel changes on textureCatched. Update first advances the running
 * fills, then follows a press from the surface hit to a pixel, and hands that pixel to the brush
 * tools while the pointer is held or to the bucket on release. The three brush tools share Square
 * and differ in the colour they write. Each fill holds its own reference to the texture, so one
 * begun before RestoreToInitImage goes on in the old copy.
 */
#include "games/painting/ImagePaint.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/physics3d/QuadCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshQuadRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "games/painting/BucketFill.h"
#include "shell/BasePageIndicator.h"

#include <algorithm>

namespace halden {

using namespace engine;

ImagePaint::ImagePaint() = default;
ImagePaint::~ImagePaint() = default;

// BucketTool passes this same name to Invoke, so the two strings must stay equal.
void ImagePaint::Awake() { AddMessage("RestoreCountClicks", &ImagePaint::RestoreCountClicks); }

void ImagePaint::Start() {
    if (nextButton)
        onDrawEnd.AddListener(this, [](ImagePaint& self) {
            if (Button* b = self.nextButton.Get()) b->onClick.Invoke();
        });
    cam = GetComponent<Camera>();
    for (auto& indicator : indicatorsColors)
        if (BasePageIndicator* i = indicator.Get()) i->onClicked.AddListener(this, &ImagePaint::SelectIndicator);
    if (!indicatorsColors.empty()) SelectIndicator(indicatorsColors.front().Get());
}

void ImagePaint::SetToolByName(const std::string& nameTool) {
    if (std::optional<TypeTool> tool = TypeToolFromName(nameTool)) toolType = *tool;
    else LogWarning(fmt::format("ImagePaint: no tool is named {}", LogQuote(nameTool)));
}

void ImagePaint::ResizeBrush(int amount) { sizeBrush = std::clamp(sizeBrush + amount, kMinBrush, kMaxBrush); }

// The whole row is switched off before the chosen button is lit, so no earlier choice stays on. A
// button outside the list gives index -1, which SetColorByIndex ignores, so the colour stays as it
// was.
void ImagePaint::SelectIndicator(BasePageIndicator* indi) {
    int index = -1;
    for (size_t i = 0; i < indicatorsColors.size(); ++i) {
        BasePageIndicator* each = indicatorsColors[i].Get();
        if (!each) continue;
        each->SetState(false);
        if (each == indi) index = int(i);
    }
    if (indi) indi->SetState(true);
    SetColorByIndex(index);
}

void ImagePaint::SetColorByIndex(int colorIndex) {
    if (colorIndex >= 0 && colorIndex < int(colorsBrush.size())) currentColor = colorsBrush[size_t(colorIndex)];
}

std::shared_ptr<Texture2D> ImagePaint::Copy() const { return textureDefault ? textureDefault->Copy() : nullptr; }
std::shared_ptr<Texture2D> ImagePaint::Copy(MeshQuadRenderer*) const { return Copy(); }

void ImagePaint::RestoreToInitImage() {
    textureCatched = Copy();
    if (!textureCatched) return;
    textureCatched->Apply();
    if (MeshQuadRenderer* r = renderForBuffer.Get()) r->material().mainTexture = textureCatched;
}

int ImagePaint::RunningFills() const { return int(fills_.list.size()); }

void ImagePaint::Update() {
    // The fills spread first: one started below visits its first cell in this frame, its second
    // in the next.
    for (auto& fill : fills_.list) fill->Step();
    std::erase_if(fills_.list, [](const std::unique_ptr<BucketFill>& f) { return !f->Running(); });

    if (Input::GetPointerDown()) {
        // A press on a button (a colour, a tool) belongs to the interface: it never paints.
        EventSystem* events = EventSystem::Current();
        // Decided only at the press, so a stroke begun on the drawing goes on when it passes over
        // a button.
        clicked = !(events && events->IsPointerOverUI());
        if (!clicked) return;
    } else if (!clicked) {
        return;
    }

    Camera* camera = cam.Get();
    if (!camera) return;
    RaycastHit hit;
    if (!Physics3D::Raycast(camera->ScreenPointToRay(Input::pointerPosition()), &hit)) return;
    auto* renderer = hit.collider->GetComponent<MeshQuadRenderer>();
    if (!renderer || !renderer->sharedMaterial || !renderer->sharedMaterial->mainTexture) return;

    if (!textureCatched) {
        if (saveImage) {
            // This shares textureBuffer instead of copying it, so strokes change the buffer
            // itself.
            textureCatched = textureBuffer;
        } else {
            textureCatched = Copy();
            if (!textureCatched) return;
            renderer->material().mainTexture = textureCatched;
        }
        if (!textureCatched) return;
    }
    // A u of 0.5 on a width of 1024 gives pixel 512. A u of 1 gives 1024, one past the last
    // column; the brush and the fill both skip pixels outside the texture.
    const Vector2 position{hit.textureCoord.x * textureCatched->width(), hit.textureCoord.y * textureCatched->height()};

    if (Input::GetPointer()) ApplyToolSelected(position);

    if (Input::GetPointerUp()) {
        clicked = false;
        if (hasBeenNormalized && toolType == TypeTool::Paint) {
            onDrawEnd.Invoke();
            hasBeenNormalized = false;
        }
        if (toolType == TypeTool::Bucket) {
            // A count of 5 lets the sixth fill through; at 6 the release is turned away and is not
            // counted itself.
            if (countClickBucket < kBucketFillsPerWindow) BucketTool(currentColor, position, textureCatched);
            else onBucketLimit.Invoke();
        }
    }
}

void ImagePaint::ApplyToolSelected(Vector2 position) {
    switch (toolType) {
    case TypeTool::Paint: RectBrush(position); break;
    case TypeTool::Scratch: Scratch(position); break;
    case TypeTool::Erase: Erase(position); break;
    case TypeTool::Bucket: break;  // the bucket fills on release
    }
}

// With s = 4 and x = 10 the square covers columns 6 to 13. change() is called only for a pixel
// about to be written, and the texture is applied once, after the loop.
template <class Change>
void ImagePaint::Square(Vector2 position, Change change) {
    if (!textureCatched) return;
    Texture2D& t = *textureCatched;
    const int x = int(position.x), y = int(position.y), s = sizeBrush;
    for (int dx = -s; dx < s; ++dx)
        for (int dy = -s; dy < s; ++dy) {
            const int px = x + dx, py = y + dy;
            // Outside the texture nothing is painted (a read there would give an edge pixel).
            if (px < 0 || py < 0 || px >= t.width() || py >= t.height()) continue;
            // This holds for all three brush tools: pixels scratched to alpha 0 can be neither
            // coloured nor erased afterwards, until a fresh copy is made.
            if (!NormalizeTransparency(t.GetPixel(px, py))) continue;
            t.SetPixel(px, py, change());
        }
    t.Apply();
}

void ImagePaint::RectBrush(Vector2 position) {
    Square(position, [this] {
        // Set from inside the callback, so a stroke that meets only transparent pixels does not
        // count as painting and does not set off onDrawEnd.
        hasBeenNormalized = true;
        return currentColor;
    });
}

void ImagePaint::Scratch(Vector2 position) {
    Square(position, [] { return Color(1, 1, 1, 0); });
}

void ImagePaint::Erase(Vector2 position) {
    Square(position, [this] { return colorErease; });
}

void ImagePaint::BucketTool(Color colour, Vector2 pixel, std::shared_ptr<Texture2D> texture) {
    // Counted before the colour tests, so a release with white or a transparent colour also takes
    // one of the six places.
    countClickBucket += 1;
    Invoke("RestoreCountClicks", kBucketWindowSeconds);
    if (colour.a <= 0.1f) return;
    if (colour == Color::White()) return;  // a fill in white would change nothing
    FillWithBucketTool(pixel, std::move(texture));
}

void ImagePaint::RestoreCountClicks() { countClickBucket -= 1; }

void ImagePaint::FillWithBucketTool(Vector2 initPos, std::shared_ptr<Texture2D> texture) {
    if (!texture) return;
    // The colour is read from currentColor for each pixel, so another palette choice changes the
    // rest of a fill that is still spreading. The captured this stays valid because fills_ is a
    // member and ends with the component.
    auto fill = std::make_unique<BucketFill>(std::move(texture), [this] { return currentColor; });
    fill->Start(initPos);
    fills_.list.push_back(std::move(fill));
}

} // namespace halden
