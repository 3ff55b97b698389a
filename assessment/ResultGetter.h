#pragma once
// ResultGetter: in the scene that opens, shows the result panel named in Result (with its parent
// panels) and hands them to the panel tracker as its history, so the back key closes them in turn.

#include "assessment/ParentEnabler.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace halden {

class ResultGetter : public engine::Component {
public:
    ResultGetter() = default;
    ResultGetter(const ResultGetter&) = default;
    const char* TypeName() const override { return "ResultGetter"; }

    std::vector<engine::Ref<ParentEnabler>> enableablePanels;

protected:
    void Start() override;
};

} // namespace halden
