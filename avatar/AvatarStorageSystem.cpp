/*
 * Copies the finished frame, shows the copy at once and then stores it as a PNG away from the main
 * thread. TakeScreenShot, called directly or by message, sets storing_ and starts Snapshot, which
 * runs across frames: capture, display, then a background job around WritePng whose result it
 * awaits. ShowState reports each stage on the label. storing_ is the gate between taps, so each
 * way out of Snapshot has to clear it, and OnDisable does so for a task cut short.
 */
#include "avatar/AvatarStorageSystem.h"

#include "engine/core/Background.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Screen.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/content/Content.h"
#include "platform/system/AppFolders.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <stdexcept>

namespace halden {

namespace {

// Writes the whole buffer, since one write call may accept only part of it: of 10 bytes with 6
// accepted, the next call asks for the 4 bytes from offset 6. An empty buffer succeeds without a
// call.
bool WriteAll(int fd, const std::vector<uint8_t>& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            // A signal arrived before anything was written, so the same range is tried again.
            if (errno == EINTR) continue;
            return false;
        }
        done += size_t(n);
    }
    return true;
}

} // namespace

AvatarStorageSystem::AvatarStorageSystem() { AddMessage("TakeScreenShot", &AvatarStorageSystem::TakeScreenShot); }
// The message is bound again for the copy, and storing_ is left at false, so a copy made during a
// snapshot accepts its own taps.
AvatarStorageSystem::AvatarStorageSystem(const AvatarStorageSystem& other)
    : Component(other), imageShow(other.imageShow), panelShow(other.panelShow), textState(other.textState), stateColor(other.stateColor),
      problemColor(other.problemColor) {
    AddMessage("TakeScreenShot", &AvatarStorageSystem::TakeScreenShot);
}

std::filesystem::path AvatarStorageSystem::pathImage() { return platform::AppFolders::Instance().DataFile(FileName); }

engine::Result<void> AvatarStorageSystem::WritePng(const engine::Texture2D& picture, const std::filesystem::path& path) {
    auto png = picture.EncodeToPNG();
    if (!png) return engine::Result<void>::Failure(png.ErrorText());
    std::filesystem::path temp = path;
    // The temporary name lies in the same folder (userImage.png.part), which keeps the later
    // rename within one file system.
    temp += ".part";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return engine::Result<void>::Failure("cannot write " + temp.string() + ": " + std::strerror(errno));
    // The flush runs only after a complete write, and it must succeed before the rename, or the
    // new name could point to data not yet on disk.
    const bool written = WriteAll(fd, png.Value()) && ::fsync(fd) == 0;
    // Kept now because close and remove may overwrite errno before the message is built.
    const int error = errno;
    ::close(fd);
    std::error_code ec;
    if (!written) {
        std::filesystem::remove(temp, ec);
        return engine::Result<void>::Failure("cannot write " + temp.string() + ": " + std::strerror(error));
    }
    // The rename swaps the files in one step, so a reader finds either the earlier picture or the
    // complete new one.
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        return engine::Result<void>::Failure("cannot replace " + path.string() + ": " + ec.message());
    }
    // Flushing the folder makes the rename itself last through a power loss.
    if (const int dir = ::open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return engine::Result<void>::Success();
}

// Does nothing when textState is not set. The label is switched on here, so it may start hidden in
// the scene.
void AvatarStorageSystem::ShowState(const char* key, bool problem) {
    engine::Text* t = textState.Get();
    if (!t) return;
    t->color = problem ? problemColor : stateColor;
    t->SetText(platform::Content::Text(key));
    t->GetObject()->SetActive(true);
}

// A snapshot stopped by hiding the screen ends there; the next tap starts a new one.
void AvatarStorageSystem::OnDisable() { storing_ = false; }

void AvatarStorageSystem::TakeScreenShot() {
    if (storing_) return;
    storing_ = true;
    // An id of zero means that no task started, so no one else would clear the flag and later taps
    // would be ignored.
    if (!StartTask(Snapshot()).id) storing_ = false;
}

engine::Task AvatarStorageSystem::Snapshot() {
    // Capturing earlier in the frame could copy a screen that is only partly drawn.
    co_await engine::WaitForEndOfFrame();
    auto shot = engine::ScreenCapture::CaptureScreenshotAsTexture();
    if (!shot) {
        storing_ = false;
        ShowState("avatar.photo.failed", true);
        co_return;
    }
    std::shared_ptr<engine::Texture2D> picture = shot.Value();
    const int width = picture->width(), height = picture->height();

    // Showing is optional: without imageShow the panel stays as it is, and the picture is still
    // stored.
    if (engine::Image* image = imageShow.Get()) {
        if (engine::Object* panel = panelShow.Get()) panel->SetActive(true);
        image->GetObject()->SetActive(true);
        image->sprite = engine::Sprite::Create(picture, {.pivot = {0, 0}, .name = "userImage"});
        engine::RectTransform* rt = image->GetRectTransform();
        // Both anchors sit at the centre, so sizeDelta is the image's own size and not an offset
        // from its parent's.
        rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
        rt->sizeDelta = {float(width), float(height)};
        rt->pivot = {0.5f, 0.5f};
        rt->anchoredPosition = {0, 0};
        // Fits the picture to a width of 1080 units and keeps its proportions: 720 × 1280 gets 1.5
        // and becomes 1080 × 1920. A width of zero keeps 1 and avoids the division.
        const float scale = width > 0 ? 1080.0f / float(width) : 1.0f;
        rt->SetLocalScale({scale, scale, 0});
    }

    ShowState("avatar.photo.saving", false);
    // WritePng creates no folders, so the folder has to exist before the job opens its file.
    const bool folderReady = platform::AppFolders::Instance().EnsureDataFolder().Ok();
    if (!folderReady) {
        storing_ = false;
        ShowState("avatar.photo.failed", true);
        co_return;
    }
    // NOTE: the work and its future are named before the co_await: g++ 12 destroys a lambda
    // made inside a co_await expression twice.
    std::function<void()> work = [picture, path = pathImage()] {
        // The job holds its own share of the picture and a path worked out beforehand, so it
        // depends on nothing in the component. It returns no value, so a failed write leaves it as
        // an exception.
        auto r = WritePng(*picture, path);
        if (!r) throw std::runtime_error(r.ErrorText());
    };
    engine::Future<void> writing = engine::Background::Run(std::move(work));
    engine::Result<void> written = co_await writing;
    storing_ = false;
    if (!written) {
        engine::LogWarning("The avatar's picture was not stored: " + written.ErrorText());
        ShowState("avatar.photo.failed", true);
        co_return;
    }
    ShowState("avatar.photo.saved", false);
    engine::Log(platform::AppFolders::Instance().DataFolder().string());
}

} // namespace halden
