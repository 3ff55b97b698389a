/*
 * Stores the installed cloud as a plain pointer, without owning it.
 */
#include "core/UserCloud.h"

namespace halden {

namespace {
UserCloud* instance = nullptr;
}

UserCloud* UserCloud::Instance() { return instance; }
void UserCloud::SetInstance(UserCloud* cloud) { instance = cloud; }

} // namespace halden
