#pragma once
// AvatarElement: one element the student can choose for the avatar: the part it dresses, the
// colours offered with it (none when it keeps its own colours) and its picture, whose asset name
// is what the avatar's map stores. Elements are data: made once with the catalogue and shared.

#include "avatar/TypeAvatarElement.h"
#include "engine/core/Math.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Sprite;
}

namespace halden {

class AvatarElement {
public:
    AvatarElement(TypeAvatarElement type, std::vector<engine::Color> colors, std::shared_ptr<engine::Sprite> sprite)
        : typeElement(type), colorSkin(std::move(colors)), spriteElement(std::move(sprite)) {}

    TypeAvatarElement TypeElement() const { return typeElement; }
    const std::vector<engine::Color>& ColorSkin() const { return colorSkin; }
    const std::shared_ptr<engine::Sprite>& SpriteElement() const { return spriteElement; }
    // The picture's asset name ("" without a picture).
    std::string PictureName() const;

private:
    TypeAvatarElement typeElement;
    std::vector<engine::Color> colorSkin;
    std::shared_ptr<engine::Sprite> spriteElement;
};

using AvatarElementPtr = std::shared_ptr<const AvatarElement>;

} // namespace halden
