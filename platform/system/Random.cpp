/*
 * Turns four 64-bit words of state into uniform numbers, with NextBits() as the one place that
 * advances them. The ranged methods draw through UniformBelow(), which may take several draws, so
 * a seed repeats a sequence only if the calls and their bounds repeat too.
 */
#include "platform/system/Random.h"

#include <algorithm>
#include <cassert>
#include <random>

namespace platform {

namespace {

uint64_t SplitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

uint64_t EntropySeed() {
    std::random_device device;
    return (static_cast<uint64_t>(device()) << 32) ^ device();
}

} // namespace

Random::Random() : Random(EntropySeed()) {}

Random::Random(uint64_t seed) {
    // SplitMix64 advances the local seed on each pass, so the four words differ even for seed 0.
    // An all-zero state would make NextBits() return 0 forever.
    for (uint64_t& s : state_) s = SplitMix64(seed);
}

Random& Random::Shared() {
    static Random shared;
    return shared;
}

void Random::Seed(uint64_t seed) { Shared() = Random(seed); }

uint64_t Random::NextBits() {
    const uint64_t result = Rotl(state_[1] * 5, 7) * 9;
    const uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = Rotl(state_[3], 45);
    return result;
}

// Lemire's multiply-and-reject: uniform in [0, bound) without modulo bias.
uint64_t Random::UniformBelow(uint64_t bound) {
    assert(bound > 0);
    unsigned __int128 m = static_cast<unsigned __int128>(NextBits()) * bound;
    uint64_t low = static_cast<uint64_t>(m);
    if (low < bound) {
        // Unsigned wraparound makes this 2^64 mod bound, 6 for a bound of 10. It is below bound,
        // so the outer test usually spares the division.
        const uint64_t threshold = (0 - bound) % bound;
        while (low < threshold) {
            m = static_cast<unsigned __int128>(NextBits()) * bound;
            low = static_cast<uint64_t>(m);
        }
    }
    return static_cast<uint64_t>(m >> 64);
}

int Random::RangeInt(int min, int maxExclusive) {
    assert(maxExclusive >= min && "RangeInt needs min <= maxExclusive");
    if (maxExclusive <= min) return min;
    // Widened first, because the full int range spans 4294967295, too much for int.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(UniformBelow(span)));
}

float Random::Value01() {
    constexpr uint64_t steps = uint64_t{1} << 24;
    return static_cast<float>(UniformBelow(steps + 1)) / static_cast<float>(steps);
}

float Random::RangeFloat(float min, float maxInclusive) {
    float lo = std::min(min, maxInclusive), hi = std::max(min, maxInclusive);
    float v = lo + (hi - lo) * Value01();
    // Rounding can carry the sum slightly past a bound.
    return std::clamp(v, lo, hi);
}

} // namespace platform
