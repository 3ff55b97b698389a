#pragma once
// TreeVersion: a number that changes whenever the shape of the loaded scenes may have changed:
// an object created, freed, moved, reordered, shown or hidden, asked to go; a component added,
// enabled, disabled or destroyed; a scene built or unloaded. Whatever is derived from the tree
// alone (the list of live components, in tree order and in execution order) is kept while the
// number stays the same and collected again once it moves.

#include <cstdint>

namespace engine {

class TreeVersion {
public:
    static uint64_t Current();
    static void Bump();
};

} // namespace engine
