#pragma once
// FamilyIconDynamic: an icon whose element follows the figure on stage. While shown it listens
// to the family member changes and shows the first of its elements meant for that member (an
// empty element when it has none).

#include "games/family/FamilyIcon.h"

#include <vector>

namespace halden {

class FamilyIconDynamic : public FamilyIcon {
public:
    FamilyIconDynamic() = default;
    FamilyIconDynamic(const FamilyIconDynamic& o) : FamilyIcon(o), elementsFamily(o.elementsFamily) {}
    const char* TypeName() const override { return "FamilyIconDynamic"; }

    std::vector<IconFamilyElements> elementsFamily;

    void UpdateElement();
    // True when `ele` is meant for the member on stage.
    bool CheckCurrentElement(const IconFamilyElements& ele) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::ScopedConnection memberChanged_;
};

} // namespace halden
