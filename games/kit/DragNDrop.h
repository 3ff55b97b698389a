#pragma once
// DragNDrop: what draggable items and drop zones share, their name. An item belongs on a zone
// when both names are equal (exact and case-sensitive: "Llave" is not "llave").

#include "engine/core/Component.h"

#include <string>

namespace Tessaro::DragAndDrop {

class DragNDrop : public engine::Component {
public:
    DragNDrop() = default;
    DragNDrop(const DragNDrop&) = default;
    const char* TypeName() const override { return "DragNDrop"; }

    std::string itemName;

    const std::string& ItemName() const { return itemName; }
    bool Matches(const DragNDrop& other) const { return itemName == other.itemName; }
};

} // namespace Tessaro::DragAndDrop
