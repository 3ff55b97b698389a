#pragma once
// SdlRenderer: the Renderer backend on an SDL_Renderer (the window's hardware or software
// renderer, or the software renderer of an offscreen surface). It turns the engine's y-up
// coordinates into SDL's y-down ones, keeps one SDL texture per Texture2D (uploaded again after
// each Apply(), freed when its texture dies or has not been drawn for a while), and draws
// geometry with SDL_RenderGeometry — upright rectangles with SDL_RenderCopy on a software
// renderer, whose triangles are sampled without filtering. Opaque rectangles (an opaque colour,
// and an opaque texture if any) are drawn without blending, which costs far less there; and a
// texture drawn in a colour other than white is copied from a tinted copy kept for that colour.
// Rectangles wholly outside the target or the clip are not sent to SDL.

#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

#include <SDL_rect.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class SdlRenderer : public Renderer {
public:
    // `nativeRenderer` is an SDL_Renderer* that outlives this object (not owned).
    explicit SdlRenderer(void* nativeRenderer);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    int Width() const override;
    int Height() const override;
    void BeginFrame(Color clearColor) override;
    void BeginCoveredFrame() override;
    void SetClip(const std::optional<PixelRect>& clip) override;
    void DrawGeometry(const Texture2D* texture, std::span<const RenderVertex> vertices, std::span<const int> indices) override;
    void EndFrame() override;
    int MaxTextureSize() const override;
    Result<std::shared_ptr<Texture2D>> ReadPixels() override;

    void* NativeRenderer() const { return renderer_; }
    // SDL textures alive (for checks).
    size_t CachedTextureCount() const { return textures_.size(); }

protected:
    // Drops every SDL texture (before the SDL renderer goes away).
    void ReleaseTextures();
    // The SDL_Surface* the renderer draws into when this object may write its pixels itself (an
    // offscreen surface), or nullptr. Opaque fills are then written directly: SDL's own fill
    // writes past the cache, which costs many times more for narrow rectangles (a bar of a chart).
    virtual void* DirectSurface() const { return nullptr; }
    void* renderer_ = nullptr;

private:
    // What the renderer knows of a texture it draws. The untinted SDL copy (`texture`) is made
    // only when the texture is drawn without a colour of its own: a text drawn only in its
    // colour keeps its tinted copy and no untinted one beside it.
    struct CachedTexture {
        void* texture = nullptr;  // SDL_Texture*, the untinted copy (nullptr: not made yet)
        bool known = false;       // version, opaque and parts describe the texture
        uint64_t version = 0;     // the texture's version these describe
        uint64_t textureVersion = 0;  // the version uploaded into `texture`
        int64_t lastFrame = 0;
        int width = 0, height = 0;
        bool opaque = false;             // every uploaded pixel is opaque
        bool blending = true;            // the blend mode set on the SDL texture
        // Copies with a colour multiplied in (software renderer): SDL's copies with a colour
        // modulation take a slow path there, plain copies a fast one. A small texture keeps one
        // per colour it is drawn in (a card picture drawn in several colours in one frame), up to
        // eight, the least recently drawn one made again after that; a large one keeps one.
        struct Tint {
            void* texture = nullptr;  // SDL_Texture*
            uint32_t key = 0;
            uint64_t version = 0;
            int64_t lastFrame = 0;
            bool blending = true;
        };
        std::vector<Tint> tints;
        std::weak_ptr<const void> life;  // the Texture2D's
        // Parts found to be of one opaque colour (RGBA, 0: not), read from the pixels uploaded
        // at the time; forgotten at the next upload.
        struct Part {
            int x, y, w, h;
            uint32_t rgba;
        };
        std::vector<Part> parts;
        // Parts drawn stretched to another size or mirrored, kept so (software renderer): SDL
        // stretches such a copy again on every draw, and the stretch costs many times a copy at
        // the picture's own size; a mirrored copy it makes through a scratch surface of its own
        // on every draw, stretched first and then mirrored, which is what is kept here. A part
        // is kept once it is drawn the same way in two frames (a picture that grows frame by
        // frame keeps nothing); a few per texture.
        struct Stretch {
            void* texture = nullptr;  // SDL_Texture*, nullptr while only seen once
            int x = 0, y = 0, w = 0, h = 0;  // the part
            int width = 0, height = 0;       // drawn at
            uint32_t tint = 0;               // the tinted copy it comes from (0: the plain texture)
            int flip = 0;                    // SDL_RendererFlip: mirrored across, upside down or both
            uint64_t version = 0;
            int64_t firstFrame = 0, lastFrame = 0;
            bool blending = true;
        };
        std::vector<Stretch> stretches;
    };
    // The one opaque colour of `src` in `texture` (0 when it has more or is not opaque).
    static uint32_t UniformColour(CachedTexture& cached, const Texture2D& texture, int x, int y, int w, int h);
    // The entry of `texture`, brought up to its version (the untinted copy is not made here).
    CachedTexture* Upload(const Texture2D& texture);
    // The untinted SDL copy of the entry's texture, made or updated as needed (nullptr on failure).
    void* Untinted(CachedTexture& cached, const Texture2D& texture);
    bool Software();
    // The tinted copy of `texture` in `rgba` (nullptr when it cannot be made).
    CachedTexture::Tint* Tinted(CachedTexture& cached, const Texture2D& texture, uint32_t rgba);
    // The kept stretch of `src` (of the copy tinted `tint`, 0 for none) to width × height, then
    // mirrored as `flip` asks, made when it is due; nullptr when SDL is to draw it.
    CachedTexture::Stretch* Stretched(CachedTexture& cached, const Texture2D& texture, uint32_t tint, const SDL_Rect& src, int width,
                                      int height, int flip);
    // Begins a frame without clearing it (BeginFrame does the rest).
    void StartFrame();
    static void Free(CachedTexture& cached);
    void DrawQuad(CachedTexture* cached, const Texture2D* texture, std::span<const RenderVertex> quad);
    // An opaque fill of `dst` (SDL's y-down pixels) in one colour, inside the clip.
    void FillOpaque(const SDL_FRect& dst, uint8_t r, uint8_t g, uint8_t b);
    // A blended fill of `dst` in a translucent colour, inside the clip: written into the surface
    // (when DirectSurface gives one) with SDL's own arithmetic, which its software renderer
    // otherwise spends several milliseconds on for a dimmed screen. False when SDL is to draw it.
    bool FillBlended(const SDL_FRect& dst, uint8_t r, uint8_t g, uint8_t b, uint8_t a);
    // The pixels SDL's software renderer fills for `dst`, inside the clip and `surface`; false
    // when there are none.
    bool FillArea(const SDL_FRect& dst, const void* surface, SDL_Rect& area) const;
    // A translucent copy of `src` of an SDL texture at its own size (no colour multiplied in, no
    // mirroring) to `dst`, inside the clip: written into the surface (when DirectSurface gives
    // one) with SDL's own blending arithmetic. False when SDL is to draw it.
    bool CopyBlended(void* nativeTexture, const SDL_Rect& src, const SDL_FRect& dst);
    // An SDL texture of the given size (readable by CopyBlended where the surface is written here).
    void* CreateTexture(int width, int height);
    void DrawTriangles(void* nativeTexture, std::span<const RenderVertex> vertices, std::span<const int> indices);

    std::unordered_map<uint64_t, CachedTexture> textures_;
    std::vector<float> xy_;
    std::vector<float> uv_;
    std::vector<uint8_t> colors_;
    std::vector<Color32> upload_;
    int64_t frame_ = 0;
    bool clipEmpty_ = false;
    bool geometryErrorLogged_ = false;
    int software_ = -1;  // unknown until the first draw
    int height_ = 0;  // of the frame being drawn, for the y flip
    int width_ = 0;
    std::optional<PixelRect> clip_;  // the clip of the draws that follow
    std::optional<SDL_Rect> sdlClip_;  // the same in SDL's pixels
};

} // namespace engine
