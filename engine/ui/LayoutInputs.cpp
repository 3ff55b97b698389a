#include "engine/ui/LayoutInputs.h"

#include <cstring>

namespace engine {

namespace {
constexpr uint64_t kPrime = 1099511628211ull;
} // namespace

void LayoutInputs::Add(uint64_t value) {
    // FNV-1a over the eight bytes, folded a word at a time.
    for (int i = 0; i < 8; ++i) {
        hash_ ^= (value >> (8 * i)) & 0xff;
        hash_ *= kPrime;
    }
}

void LayoutInputs::Add(float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    Add(uint64_t(bits));
}

void LayoutInputs::Add(std::string_view text) {
    Add(uint64_t(text.size()));
    for (unsigned char c : text) {
        hash_ ^= c;
        hash_ *= kPrime;
    }
}

} // namespace engine
