#pragma once
// AvatarStorageSystem: the avatar screen's snapshot. TakeScreenShot waits until the frame has been
// drawn, copies the whole screen, shows the copy full-screen in imageShow (with panelShow, the
// panel around it, when set) and stores it as a PNG file, "userImage.png" in the data folder
// (pathImage), replacing the earlier one.
//
// The picture is encoded and written on the background thread (a screen's PNG takes a while):
// textState says so meanwhile, then whether it was stored. The file is written beside its place,
// flushed and renamed over the old one, private to the student (mode 0600), so a crash never leaves
// half a picture. A failed write ends the sequence before the log line that names the data
// folder; the snapshot stays on screen either way. A second tap while one is being stored waits
// for it to finish.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Result.h"

#include <filesystem>

namespace engine {
class Image;
class Text;
class Texture2D;
} // namespace engine

namespace halden {

class AvatarStorageSystem : public engine::Component {
public:
    AvatarStorageSystem();
    AvatarStorageSystem(const AvatarStorageSystem& other);
    const char* TypeName() const override { return "AvatarStorageSystem"; }

    static constexpr const char* FileName = "userImage.png";

    engine::Ref<engine::Image> imageShow;
    engine::Ref<engine::Object> panelShow;
    engine::Ref<engine::Text> textState;
    engine::Color stateColor{0, 0, 0, 1};
    engine::Color problemColor{0.8f, 0, 0, 1};

    static std::filesystem::path pathImage();
    void TakeScreenShot();
    bool IsStoring() const { return storing_; }

    // The picture as a PNG file at `path`, durably and privately (see above). Any thread.
    static engine::Result<void> WritePng(const engine::Texture2D& picture, const std::filesystem::path& path);

protected:
    void OnDisable() override;

private:
    engine::Task Snapshot();
    void ShowState(const char* key, bool problem);
    bool storing_ = false;
};

} // namespace halden
