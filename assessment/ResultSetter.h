#pragma once
// ResultSetter: opens a result panel of another scene: records the panel's name in Result and
// loads its scene through the scene's loader.

#include "assessment/PanelResultData.h"
#include "engine/core/Component.h"

#include <vector>

namespace halden {

class ResultSetter : public engine::Component {
public:
    ResultSetter() = default;
    ResultSetter(const ResultSetter&) = default;
    const char* TypeName() const override { return "ResultSetter"; }

    std::vector<PanelResultData> panelResultsData{{"Inicio Welcome Image (3)", ""}};

    static ResultSetter* Instance();

    void SetPanelName(int indexPanel);

protected:
    void Awake() override;
};

} // namespace halden
