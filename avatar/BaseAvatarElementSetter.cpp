/*
 * Finds the avatar through the handler's shared instance on each call.
 */
#include "avatar/BaseAvatarElementSetter.h"

#include "avatar/AvatarCustomizingHandler.h"

namespace halden {

AvatarCustomizingHandler* BaseAvatarElementSetter::Avatar() { return AvatarCustomizingHandler::Instance(); }

} // namespace halden
