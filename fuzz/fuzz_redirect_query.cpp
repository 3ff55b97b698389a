// The sign-in redirect's query string, as the loopback server receives it from the browser.
#include "platform/signin/LoopbackRedirectServer.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto fields = platform::LoopbackRedirectServer::ParseQuery(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const auto& [name, value] : fields) (void)(name.size() + value.size());
    return 0;
}
