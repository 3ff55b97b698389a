#include "core/Constants.h"

#include "platform/system/Config.h"

namespace halden {

std::string Constants::Maps() {
    return platform::Config::Instance().GetString("links.maps", "https://www.openstreetmap.org/search?query=");
}

} // namespace halden
