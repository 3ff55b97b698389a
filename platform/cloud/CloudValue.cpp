/*
 * Turns app JSON into the form the cloud tree holds and back again. ToStored runs the recursive
 * Store, which checks numbers, text, child names and depth, rewrites arrays as objects and drops
 * whatever holds no value. ToReadable goes the other way and rebuilds arrays from objects whose
 * keys look like indices. The round trip is not exact: [5, null, 7] is stored as {"0":5,"2":7} and
 * reads back unchanged, but [1, null] comes back as [1].
 */
#include "platform/cloud/CloudValue.h"

#include "platform/cloud/ChildOrder.h"
#include "platform/cloud/DatabasePath.h"

#include <fmt/format.h>

#include <cmath>
#include <string>

namespace platform {

namespace {

bool IsUtf8(const std::string& text) {
    size_t i = 0;
    while (i < text.size()) {
        auto c = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the sequence length. A stray continuation byte (0x80 to
        // 0xbf) or a byte from 0xf8 up gives 0 and is refused, as is a sequence cut off by the end
        // of the text.
        size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 0;
        if (length == 0 || i + length > text.size()) return false;
        // The mask keeps the payload bits of the lead byte: 0x1f, 0x0f or 0x07 for lengths 2, 3
        // and 4. For E2 82 AC the value goes 0x2, then 0x82, then 0x20AC.
        uint32_t codePoint = length == 1 ? c : c & (0x7f >> length);
        for (size_t k = 1; k < length; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xc0) != 0x80) return false;
            codePoint = (codePoint << 6) | (next & 0x3f);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        static constexpr uint32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
        if (codePoint < kMinimum[length] || codePoint > 0x10ffff || (codePoint >= 0xd800 && codePoint <= 0xdfff))
            return false;
        i += length;
    }
    return true;
}

// Writes the stored form of `value` into `out` (left null when nothing remains); an empty
// result text means success.
std::string Store(const nlohmann::json& value, nlohmann::json& out, int depth) {
    // The outermost value is at depth 0, so a leaf inside 32 arrays still passes and one inside 33
    // fails. The test comes before the type switch, so even a null that deep is refused.
    if (depth > CloudValue::kMaxDepth) return fmt::format("the value is nested deeper than {} levels", CloudValue::kMaxDepth);
    switch (value.type()) {
    case nlohmann::json::value_t::null:
    case nlohmann::json::value_t::discarded: out = nullptr; return {};
    case nlohmann::json::value_t::boolean:
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned: out = value; return {};
    case nlohmann::json::value_t::number_float:
        if (!std::isfinite(value.get<double>())) return "a number in the value is not finite";
        out = value;
        return {};
    case nlohmann::json::value_t::string:
        // Checked here because nlohmann's dump() throws by default on text that is not UTF-8.
        if (!IsUtf8(value.get_ref<const std::string&>())) return "a text in the value is not UTF-8";
        out = value;
        return {};
    case nlohmann::json::value_t::binary: return "binary values cannot be stored";
    case nlohmann::json::value_t::array:
    case nlohmann::json::value_t::object: break;
    }
    out = nullptr;
    auto add = [&](const std::string& name, const nlohmann::json& child) -> std::string {
        nlohmann::json stored;
        if (std::string why = Store(child, stored, depth + 1); !why.empty()) return why;
        // The first assignment turns the null `out` into an object. With no surviving child it
        // stays null, so emptiness climbs: in {"a":{"b":null}} b is dropped, then a, and the whole
        // value becomes null.
        if (!stored.is_null()) out[name] = std::move(stored);
        return {};
    };
    if (value.is_array()) {
        // Names come from the position in the array, not from a count of stored elements, so a
        // skipped null leaves a gap and later elements keep their index.
        for (size_t i = 0; i < value.size(); ++i)
            if (std::string why = add(std::to_string(i), value[i]); !why.empty()) return why;
        return {};
    }
    for (auto it = value.begin(); it != value.end(); ++it) {
        if (!IsUtf8(it.key())) return "a child name in the value is not UTF-8";
        if (std::string why = DatabasePath::CheckName(it.key()); !why.empty()) return why;
        if (std::string why = add(it.key(), it.value()); !why.empty()) return why;
    }
    return {};
}

} // namespace

engine::Result<nlohmann::json> CloudValue::ToStored(const nlohmann::json& value) {
    nlohmann::json stored;
    // On failure `stored` may be partly filled; it is dropped here and only the reason is
    // returned.
    if (std::string why = Store(value, stored, 0); !why.empty()) return engine::Result<nlohmann::json>::Failure(why);
    return stored;
}

nlohmann::json CloudValue::ToReadable(const nlohmann::json& stored) {
    if (!stored.is_object()) return stored;
    bool indices = !stored.empty();
    int64_t maxIndex = -1;
    for (auto it = stored.begin(); indices && it != stored.end(); ++it) {
        auto index = ChildOrder::IntegerKey(it.key());
        if (!index || *index < 0) indices = false;
        else maxIndex = std::max<int64_t>(maxIndex, *index);
    }
    // This also caps the array at twice the number of children, so a lone key "1000000" cannot
    // allocate a huge one. Keys "0" and "2" give 2 < 4 and read as an array with a hole; "0" and
    // "4" give 4 < 4, which is false, and stay an object.
    if (indices && maxIndex < 2 * static_cast<int64_t>(stored.size())) {
        nlohmann::json array = nlohmann::json::array();
        for (int64_t i = 0; i <= maxIndex; ++i) {
            auto it = stored.find(std::to_string(i));
            array.push_back(it == stored.end() ? nlohmann::json() : ToReadable(*it));
        }
        return array;
    }
    nlohmann::json object = nlohmann::json::object();
    for (auto it = stored.begin(); it != stored.end(); ++it) object[it.key()] = ToReadable(*it);
    return object;
}

} // namespace platform
