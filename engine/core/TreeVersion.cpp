#include "engine/core/TreeVersion.h"

namespace engine {

namespace {
// Only the main thread touches the scene tree.
uint64_t version = 1;
} // namespace

uint64_t TreeVersion::Current() { return version; }
void TreeVersion::Bump() { ++version; }

} // namespace engine
