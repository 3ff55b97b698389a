#pragma once
// LastParent: marks the object above which ParentEnabler stops walking up.

#include "engine/core/Component.h"

namespace halden {

class LastParent : public engine::Component {
public:
    LastParent() = default;
    LastParent(const LastParent&) = default;
    const char* TypeName() const override { return "LastParent"; }
};

} // namespace halden
