#pragma once
// ScreenCapture: the frame as drawn, at the screen's size in pixels.
//
// Call it after the frame has been drawn: a task does `co_await WaitForEndOfFrame()` first. It
// reads the render system's target (a read of the surface offscreen, a read-back of the
// renderer in the window). The texture's row 0 is the bottom row of the screen.
//
// Failures (no render target, nothing drawn yet, a file that cannot be written) are logged once
// and returned.

#include "engine/core/Result.h"

#include <filesystem>
#include <memory>

namespace engine {

class Texture2D;

class ScreenCapture {
public:
    static Result<std::shared_ptr<Texture2D>> CaptureScreenshotAsTexture();
    // Writes the frame as a PNG file (replacing an earlier one).
    static Result<void> CaptureScreenshot(const std::filesystem::path& path);
};

} // namespace engine
