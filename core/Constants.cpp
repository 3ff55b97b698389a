/*
 * Reads the link prefixes from the configuration on each call, with public defaults; the messaging
 * base loses its trailing slashes so that "/send" can follow.
 */
#include "core/Constants.h"

#include "platform/system/Config.h"

namespace halden {

std::string Constants::Maps() {
    return platform::Config::Instance().GetString("links.maps", "https://www.openstreetmap.org/search?query=");
}

std::string Constants::WhatsApp() {
    std::string base = platform::Config::Instance().GetString("links.whatsapp", "https://api.whatsapp.com");
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base;
}

} // namespace halden
