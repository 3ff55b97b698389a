#pragma once
// CorrectRectTransform: keeps an element at a fixed height: every frame its vertical anchored
// position is set to positionY, its horizontal one kept.

#include "engine/core/Component.h"

namespace halden {

class CorrectRectTransform : public engine::Component {
public:
    CorrectRectTransform() = default;
    CorrectRectTransform(const CorrectRectTransform&) = default;
    const char* TypeName() const override { return "CorrectRectTransform"; }

    float positionY = 62;

protected:
    void Update() override;
};

} // namespace halden
