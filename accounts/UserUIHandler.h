#pragma once
// UserUIHandler: the user panel that shows the welcome text and the profile picture after a
// sign-up or sign-in, and downloads that picture.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Sprite;
class Texture2D;
}

namespace halden {

class UserUIHandler : public engine::Component {
public:
    UserUIHandler() = default;
    UserUIHandler(const UserUIHandler&) = default;
    const char* TypeName() const override { return "UserUIHandler"; }

    engine::Ref<engine::Object> parentPanel;
    engine::Ref<engine::Text> textName;
    engine::Ref<engine::Image> imgUser;

    static UserUIHandler* Instance();

    void ActiveSuccesfullyPanel();
    void UpdateTextUser(const std::string& strName);
    void UpdateImageUser(std::shared_ptr<engine::Sprite> picture);
    // A downloaded bitmap becomes a picture covering all of it, pivot at its centre, 100 px/unit.
    void UpdateImageUser(std::shared_ptr<engine::Texture2D> bitmap);
    // Downloads the picture in the background and shows it (nothing for an empty address; a
    // failure is logged and the picture stays as it was).
    void SendImageToDownload(const std::string& urlImage);
    // The same download, handing the picture to `spriteSaved` instead of showing it.
    void LoadImageUser(const std::string& urlImage, std::function<void(std::shared_ptr<engine::Sprite>)> spriteSaved);

protected:
    void Awake() override;
};

} // namespace halden
