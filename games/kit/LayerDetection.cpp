#include "games/kit/LayerDetection.h"

#include "engine/core/Object.h"

#include <cstdint>

namespace halden {

bool LayerDetection::DetectContainedLayers(int mask, const engine::Object* objectDetected) {
    if (!objectDetected || objectDetected->layer < 0 || objectDetected->layer > 31) return false;
    // Unsigned, so that layer 31 (the sign bit) is an ordinary bit.
    const auto bits = static_cast<uint32_t>(mask);
    return bits == (bits | (uint32_t{1} << objectDetected->layer));
}

} // namespace halden
