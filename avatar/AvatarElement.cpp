/*
 * Reads the picture's name from its sprite on every call, so nothing is cached.
 */
#include "avatar/AvatarElement.h"

#include "engine/render/Sprite.h"

namespace halden {

std::string AvatarElement::PictureName() const { return spriteElement ? spriteElement->name() : std::string(); }

} // namespace halden
