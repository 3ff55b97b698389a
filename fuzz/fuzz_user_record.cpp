// The stored student (CURRENT_GAME_USER_S and the cloud's record): read, written back, read
// again to the same record.
#include "core/GameUser.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto user = halden::GameUser::FromJson(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!user) return 0;
    std::string written = user.Value()->ToJson();
    auto again = halden::GameUser::FromJson(written);
    if (!again) std::abort(); // what the app writes, it must read back
    if (again.Value()->ToJson() != written) std::abort();
    return 0;
}
