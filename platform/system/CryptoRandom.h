#pragma once
// CryptoRandom: unpredictable random numbers for what must not be guessed: verification codes,
// salts, registration tokens. Backed by libsodium (the operating system's generator).
// Thread-safe. Never log what it returns when it is used as a secret.

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class CryptoRandom {
public:
    CryptoRandom() = delete;

    // Uniform in [min, maxExclusive), without modulo bias; min when the range is empty.
    // The range may span at most 2^32 - 1 values.
    static int RangeInt(int min, int maxExclusive);
    static std::vector<uint8_t> Bytes(size_t count);
    // `byteCount` random bytes written as 2 × byteCount lower-case hexadecimal digits.
    static std::string HexToken(size_t byteCount);
};

} // namespace platform
