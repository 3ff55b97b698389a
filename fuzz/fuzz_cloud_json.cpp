// The cloud's JSON tree: a received or stored value turned to stored form and back (the
// checks on names, depth and numbers), and the raw-JSON path's parse.
#include "platform/cloud/CloudValue.h"
#include "platform/cloud/DatabasePath.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)platform::DatabasePath::Parse(text);
    nlohmann::json value = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded()) return 0;
    auto stored = platform::CloudValue::ToStored(value);
    if (!stored) return 0;
    nlohmann::json readable = platform::CloudValue::ToReadable(stored.Value());
    (void)platform::CloudValue::ToStored(readable);
    return 0;
}
