// The settings file (halden.json): any bytes are read or refused with a reason, never a crash;
// whatever is read answers every typed getter.
#include "platform/system/Config.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto config = platform::Config::FromText(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!config) return 0;
    const auto& c = config.Value();
    (void)c.GetString("locale", "es-CO");
    (void)c.GetInt("mail.port", 587);
    (void)c.GetBool("mail.useOutbox", true);
    (void)c.GetDouble("signIn.timeoutSeconds", 60);
    (void)c.GetStringList("mail.cc");
    (void)c.Get("signIn.google");
    return 0;
}
