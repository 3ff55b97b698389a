/*
 * Draws numbers, bytes and hexadecimal tokens from libsodium, which each path sets up through
 * EnsureSodium before its first draw.
 */
#include "platform/system/CryptoRandom.h"

#include <sodium.h>

#include <cassert>
#include <cstdlib>
#include <limits>
#include <mutex>

namespace platform {

namespace {
void EnsureSodium() {
    // call_once makes threads that arrive together wait until the set-up is done. sodium_init
    // returns 1 when the library is already set up, so only a negative result is a failure.
    static std::once_flag once;
    std::call_once(once, [] {
        // Without a working generator no code or salt can be made safely: stop here.
        if (sodium_init() < 0) std::abort();
    });
}
} // namespace

int CryptoRandom::RangeInt(int min, int maxExclusive) {
    assert(maxExclusive >= min && "RangeInt needs min <= maxExclusive");
    if (maxExclusive <= min) return min;
    EnsureSodium();
    // Widened first, because the difference of two ints can overflow an int. For RangeInt(10, 15)
    // the span is 5, the draw is 0 to 4 and the result 10 to 14.
    int64_t span = static_cast<int64_t>(maxExclusive) - min;
    assert(span <= std::numeric_limits<uint32_t>::max());
    return static_cast<int>(min + static_cast<int64_t>(randombytes_uniform(static_cast<uint32_t>(span))));
}

std::vector<uint8_t> CryptoRandom::Bytes(size_t count) {
    EnsureSodium();
    std::vector<uint8_t> bytes(count);
    if (count) randombytes_buf(bytes.data(), count);
    return bytes;
}

std::string CryptoRandom::HexToken(size_t byteCount) {
    std::vector<uint8_t> bytes = Bytes(byteCount);
    // sodium_bin2hex also writes a terminating null, so 16 bytes need room for 33 characters;
    // pop_back then leaves 32.
    std::string hex(byteCount * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), bytes.data(), bytes.size());
    hex.pop_back();
    // Wipes the raw bytes, which would otherwise stay in freed memory.
    sodium_memzero(bytes.data(), bytes.size());
    return hex;
}

} // namespace platform
