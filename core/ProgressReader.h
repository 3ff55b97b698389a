#pragma once
// ProgressReader: shows one progress area each time it is shown: reads the value from the cloud,
// animates the fill image to value / 100 over 0.6 s and writes the value followed by "%".

#include "core/TypePercentageApp.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace halden {

class ProgressReader : public engine::Component {
public:
    ProgressReader() = default;
    ProgressReader(const ProgressReader&) = default;
    const char* TypeName() const override { return "ProgressReader"; }

    TypePercentageApp typePercentage = TypePercentageApp::HardSituations;
    engine::Ref<engine::Image> imageFill;
    engine::Ref<engine::Text> textPercentage;

protected:
    void OnEnable() override;
};

} // namespace halden
