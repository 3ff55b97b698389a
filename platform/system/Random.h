#pragma once
// Random: the app's uniform random numbers (games, chat replies, avatar shuffles, ids that need
// no secrecy). Codes, salts and tokens use CryptoRandom instead.
//
// One shared source serves the whole app (Shared()); tests make it repeatable with
// Random::Seed(n). Code that wants its own sequence creates a Random of its own, seeded or not.
// The generator is xoshiro256** seeded through splitmix64, and the mappings to ranges are our
// own, so one seed gives the same numbers with every compiler and standard library.
//
// Not thread-safe: the shared source belongs to the main thread.

#include <cstdint>

namespace platform {

class Random {
public:
    // Seeded from the operating system's entropy.
    Random();
    explicit Random(uint64_t seed);

    static Random& Shared();
    // Restarts the shared source from a seed.
    static void Seed(uint64_t seed);

    // Uniform in [min, maxExclusive); min when the range is empty (min == maxExclusive).
    // maxExclusive < min is a programmer error.
    int RangeInt(int min, int maxExclusive);
    // Uniform in [min, maxInclusive] (the bounds may come in either order).
    float RangeFloat(float min, float maxInclusive);
    // Uniform in [0, 1], both ends included, in steps of 2^-24.
    float Value01();
    // 64 uniform bits.
    uint64_t NextBits();

private:
    uint64_t UniformBelow(uint64_t bound);

    uint64_t state_[4];
};

} // namespace platform
