/*
 * Reads the render target's pixels back into a texture and, for the file variant, saves that
 * texture as a PNG, passing failures on as a Result.
 */
#include "engine/render/ScreenCapture.h"

#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace engine {

Result<std::shared_ptr<Texture2D>> ScreenCapture::CaptureScreenshotAsTexture() {
    RenderSystem* system = RenderSystem::Get();
    if (!system || !system->Target()) {
        LogError("Screen capture failed: nothing draws the screen");
        return Result<std::shared_ptr<Texture2D>>::Failure("nothing draws the screen");
    }
    // A target alone is not enough: until a frame has been drawn into it there is no picture to
    // read back.
    if (!system->FrameDrawn()) {
        LogError("Screen capture failed: no frame has been drawn yet");
        return Result<std::shared_ptr<Texture2D>>::Failure("no frame has been drawn yet");
    }
    auto pixels = system->Target()->ReadPixels();
    if (!pixels) LogError("Screen capture failed: " + pixels.ErrorText());
    return pixels;
}

Result<void> ScreenCapture::CaptureScreenshot(const std::filesystem::path& path) {
    auto texture = CaptureScreenshotAsTexture();
    // The capture has already logged its failure, so only the text is passed on; logging here
    // would report it twice.
    if (!texture) return Error{texture.ErrorText()};
    auto saved = texture.Value()->SaveToPNG(path);
    if (!saved) LogError("Screen capture could not be saved: " + saved.ErrorText());
    return saved;
}

} // namespace engine
