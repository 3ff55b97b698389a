#pragma once
// FrameRecorder: the draws of one frame kept in memory before they reach the real renderer, so
// that the render system can
// - tell whether the frame looks exactly like the last one (Fingerprint(): textures by identity
//   and version, clips, vertices, colours), and then draw and present nothing;
// - skip what an opaque full-screen rectangle drawn later hides (a page covering the screen:
//   nothing under it is rasterised);
// - hand consecutive draws with the same texture and clip to the renderer as one batch.
//
// Textures are referred to by pointer while recording; Replay skips the draws whose texture died
// in between (none does inside one draw pass).

#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

class FrameRecorder : public Renderer {
public:
    // The size is the real target's (graphics ask for it while drawing).
    void Reset(int width, int height, int maxTextureSize);
    int MaxTextureSize() const override { return maxTextureSize_; }

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void BeginFrame(Color clearColor) override;
    void SetClip(const std::optional<PixelRect>& clip) override;
    void DrawGeometry(const Texture2D* texture, std::span<const RenderVertex> vertices, std::span<const int> indices) override;
    Result<std::shared_ptr<Texture2D>> ReadPixels() override;

    // A hash of everything recorded: equal fingerprints draw equal pictures.
    uint64_t Fingerprint() const;
    // The first draw that an opaque, unclipped rectangle covering the whole target hides nothing
    // of (0 when no such cover is drawn).
    size_t FirstVisibleDraw() const;
    // Sends the frame to `target`: BeginFrame (BeginCoveredFrame when a cover makes the clear
    // useless), the visible draws batched, EndFrame.
    void Replay(Renderer& target);

    size_t DrawCount() const { return draws_.size(); }

private:
    struct Draw {
        const Texture2D* texture = nullptr;
        std::weak_ptr<const void> life;
        uint64_t textureId = 0;
        uint64_t version = 0;
        std::optional<PixelRect> clip;
        uint32_t firstVertex = 0, vertexCount = 0;
        uint32_t firstIndex = 0, indexCount = 0;  // indices are relative to firstVertex
    };
    bool CoversTarget(const Draw& d) const;

    int width_ = 0, height_ = 0, maxTextureSize_ = 8192;
    Color clear_ = Color::Black();
    std::optional<PixelRect> clip_;
    std::vector<Draw> draws_;
    std::vector<RenderVertex> vertices_;
    std::vector<int> indices_;
    std::vector<int> batchIndices_;
};

} // namespace engine
