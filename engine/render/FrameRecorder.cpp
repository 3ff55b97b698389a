/*
 * Stores a frame's draws in flat vertex and index arrays, then hashes them or sends them on to a
 * real renderer. A frame runs Reset, BeginFrame, then SetClip and DrawGeometry, after which
 * Fingerprint and Replay read the stored data. Each draw is a range in the arrays plus the clip
 * and texture state at the time of the call. Replay starts at the last draw found to cover the
 * target and joins neighbouring draws where it can.
 */
#include "engine/render/FrameRecorder.h"

#include <cstring>

namespace engine {

void FrameRecorder::Reset(int width, int height, int maxTextureSize) {
    width_ = width;
    height_ = height;
    maxTextureSize_ = maxTextureSize;
    clip_.reset();
    draws_.clear();
    vertices_.clear();
    indices_.clear();
}

void FrameRecorder::BeginFrame(Color clearColor) {
    clear_ = clearColor;
    drawCalls_ = 0;
}

void FrameRecorder::SetClip(const std::optional<PixelRect>& clip) { clip_ = clip; }

void FrameRecorder::DrawGeometry(const Texture2D* texture, std::span<const RenderVertex> vertices, std::span<const int> indices) {
    // Empty draws are dropped here, so later code may take the address of a draw's first vertex
    // and index.
    if (vertices.empty() || indices.empty() || (clip_ && clip_->IsEmpty())) return;
    Draw d;
    d.texture = texture;
    if (texture) {
        // The token lets later steps find out that the texture is gone without touching the bare
        // pointer.
        d.life = texture->LifeToken();
        d.textureId = texture->Id();
        d.version = texture->AppliedVersion();
    }
    d.clip = clip_;
    d.firstVertex = uint32_t(vertices_.size());
    d.vertexCount = uint32_t(vertices.size());
    d.firstIndex = uint32_t(indices_.size());
    d.indexCount = uint32_t(indices.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    indices_.insert(indices_.end(), indices.begin(), indices.end());
    draws_.push_back(std::move(d));
    ++drawCalls_;
}

Result<std::shared_ptr<Texture2D>> FrameRecorder::ReadPixels() {
    return Result<std::shared_ptr<Texture2D>>::Failure("a frame being recorded cannot be read");
}

namespace {
struct Hasher {
    uint64_t h = 0xcbf29ce484222325ull;
    void Word(uint64_t w) {
        h ^= w;
        h *= 0x100000001b3ull;
        // Multiplication carries changes upwards only; the shift brings high bits back down.
        h ^= h >> 29;
    }
    void Bytes(const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        size_t i = 0;
        for (; i + 8 <= size; i += 8) {
            uint64_t w;
            std::memcpy(&w, p + i, 8);
            Word(w);
        }
        uint64_t tail = 0;
        std::memcpy(&tail, p + i, size - i);
        // The size goes into the top byte, so a tail of zero bytes still differs from a shorter
        // one.
        Word(tail ^ (uint64_t(size) << 56));
    }
};
} // namespace

uint64_t FrameRecorder::Fingerprint() const {
    Hasher h;
    h.Word(uint64_t(width_) << 32 | uint32_t(height_));
    h.Bytes(&clear_, sizeof clear_);
    for (const Draw& d : draws_) {
        h.Word(d.textureId);
        h.Word(d.version);
        if (d.clip) h.Bytes(&*d.clip, sizeof(PixelRect));
        else h.Word(~0ull);
        h.Bytes(&vertices_[d.firstVertex], sizeof(RenderVertex) * d.vertexCount);
        h.Bytes(&indices_[d.firstIndex], sizeof(int) * d.indexCount);
    }
    return h.h;
}

// Leans towards false: that costs some hidden drawing, while a wrong true would lose visible
// content.
bool FrameRecorder::CoversTarget(const Draw& d) const {
    if (d.clip && !(d.clip->x <= 0 && d.clip->y <= 0 && d.clip->x + d.clip->width >= width_ && d.clip->y + d.clip->height >= height_))
        return false;
    // Expiry is tested first because IsOpaque reads through the pointer.
    if (d.texture && (d.life.expired() || !d.texture->IsOpaque())) return false;
    // One of its quads (two triangles over four corners, as UI meshes are made) spans the target.
    const RenderVertex* v = &vertices_[d.firstVertex];
    const int* idx = &indices_[d.firstIndex];
    for (uint32_t at = 0; at + 6 <= d.indexCount; at += 6) {
        const int a = idx[at];
        // Expects the pattern a, a+1, a+2, a, a+2, a+3, such as 4 5 6 4 6 7; other groups of six
        // are passed over.
        if (idx[at + 1] != a + 1 || idx[at + 2] != a + 2 || idx[at + 3] != a || idx[at + 4] != a + 2 || idx[at + 5] != a + 3) continue;
        if (a < 0 || uint32_t(a) + 4 > d.vertexCount) continue;
        const RenderVertex* q = v + a;
        bool opaque = true;
        float x0 = q[0].position.x, x1 = x0, y0 = q[0].position.y, y1 = y0;
        for (int k = 0; k < 4; ++k) {
            // Colour is blended between corners, so one translucent corner is enough to let what
            // lies below show through.
            opaque &= q[k].color.a >= 1.0f;
            x0 = std::min(x0, q[k].position.x), x1 = std::max(x1, q[k].position.x);
            y0 = std::min(y0, q[k].position.y), y1 = std::max(y1, q[k].position.y);
        }
        // Upright: the corners sit on the bounding box's sides.
        const bool upright = q[0].position.x == q[1].position.x && q[2].position.x == q[3].position.x &&
                             q[0].position.y == q[3].position.y && q[1].position.y == q[2].position.y;
        if (opaque && upright && x0 <= 0 && y0 <= 0 && x1 >= float(width_) && y1 >= float(height_)) return true;
    }
    return false;
}

size_t FrameRecorder::FirstVisibleDraw() const {
    // Searching from the end finds the topmost cover, which hides the most draws.
    for (size_t k = draws_.size(); k-- > 0;)
        if (CoversTarget(draws_[k])) return k;
    return 0;
}

void FrameRecorder::Replay(Renderer& target) {
    // Zero means either that draw 0 covers or that no draw does, hence the second test before the
    // clear is dropped.
    const size_t first = FirstVisibleDraw();
    // Under a cover (the first visible draw spans the target, opaque) the clear cannot show.
    if (first < draws_.size() && CoversTarget(draws_[first]))
        target.BeginCoveredFrame();
    else
        target.BeginFrame(clear_);
    std::optional<PixelRect> clip;
    bool clipSet = false;
    size_t k = first;
    while (k < draws_.size()) {
        const Draw& d = draws_[k];
        size_t end = k + 1;
        // Expiry is compared too, since a new texture can be allocated at a dead one's address.
        while (end < draws_.size() && draws_[end].texture == d.texture && draws_[end].clip == d.clip &&
               draws_[end].life.expired() == d.life.expired())
            ++end;
        // An untextured draw has an empty token, which counts as expired, so the pointer is tested
        // first.
        if (!d.texture || !d.life.expired()) {
            if (!clipSet || clip != d.clip) {
                target.SetClip(d.clip);
                clip = d.clip;
                clipSet = true;
            }
            const uint32_t base = d.firstVertex;
            const Draw& last = draws_[end - 1];
            const uint32_t vertexEnd = last.firstVertex + last.vertexCount;
            if (end == k + 1) {
                target.DrawGeometry(d.texture, std::span(vertices_).subspan(base, d.vertexCount),
                                    std::span(indices_).subspan(d.firstIndex, d.indexCount));
            } else {
                batchIndices_.clear();
                for (size_t j = k; j < end; ++j) {
                    const Draw& part = draws_[j];
                    // Draws in a run have adjacent vertices: with 4 each, the second draw's index
                    // 1 becomes 5 relative to the batch.
                    const int offset = int(part.firstVertex - base);
                    for (uint32_t i = 0; i < part.indexCount; ++i) batchIndices_.push_back(indices_[part.firstIndex + i] + offset);
                }
                target.DrawGeometry(d.texture, std::span(vertices_).subspan(base, vertexEnd - base), batchIndices_);
            }
        }
        k = end;
    }
    target.SetClip(std::nullopt);
    target.EndFrame();
}

} // namespace engine
