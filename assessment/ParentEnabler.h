#pragma once
// ParentEnabler: opens its panel together with the panels around it: from its own object up to
// (not including) the first object marked LastParent, or up to the top.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <vector>

namespace halden {

class ParentEnabler : public engine::Component {
public:
    ParentEnabler() = default;
    ParentEnabler(const ParentEnabler&) = default;
    const char* TypeName() const override { return "ParentEnabler"; }

    // Shows every object passed, empties Result's panel name and returns them outermost first.
    std::vector<engine::Ref<engine::Object>> EnableGOAndParents();
};

} // namespace halden
