#pragma once
// AvatarView: builds an avatar on a screen: an object `name` of `size` × `size` units in `parent`
// holding the background, the shirt, the skin, the face, the hair and the six accessories as
// images lying on each other in that order (neck, ears, face, beard, mouth, hair, eyes, head),
// dressed as a student's avatar is before they dress it, with its AvatarCustomizingHandler and
// the whole catalogue. Its corners are rounded by a frame of `backdrop`, the colour behind it.
// The avatar takes no taps.

#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <string>

namespace halden {

class AvatarCustomizingHandler;

class AvatarView {
public:
    static AvatarCustomizingHandler* Build(engine::Object* parent, const std::string& name, float size, engine::Color backdrop);
};

} // namespace halden
