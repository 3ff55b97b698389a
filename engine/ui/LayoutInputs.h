#pragma once
// LayoutInputs: what a layout pass reads (rectangles, sizes, texts, settings), folded into one
// number as it is added. Two passes whose inputs fold to the same number compute the same places,
// so a layout whose inputs are what they were after its last pass is left as it is.

#include "engine/core/Math.h"

#include <cstdint>
#include <string_view>

namespace engine {

class LayoutInputs {
public:
    void Add(uint64_t value);
    void Add(float value);
    void Add(int value) { Add(uint64_t(uint32_t(value))); }
    void Add(bool value) { Add(uint64_t(value)); }
    void Add(Vector2 value) {
        Add(value.x);
        Add(value.y);
    }
    void Add(std::string_view text);
    void Add(const void* identity) { Add(uint64_t(reinterpret_cast<uintptr_t>(identity))); }

    uint64_t Value() const { return hash_; }

private:
    uint64_t hash_ = 14695981039346656037ull;
};

} // namespace engine
