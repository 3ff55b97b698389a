#pragma once
// AvatarSelectionMarks: keeps the avatar screen's lists honest about what the avatar wears. After
// anything changed the avatar (a tap, the random avatar, the memory shown at start), once per
// frame at the end of it: each list item is marked on exactly when its element is worn, each swatch
// when its colour is its part's, and the accessory colour panel shows the colours of the accessory
// worn in the part on screen (hidden when that part wears nothing, or something without colour
// options). Nothing happens while the avatar does not change, so a still screen stays still.

#include "avatar/TypeAvatarElement.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <optional>
#include <vector>

namespace halden {

class AvatarAcessoryCollection;
class AvatarElementSetter;
class ColorAvatarElementSetter;

class AvatarSelectionMarks : public engine::Component {
public:
    AvatarSelectionMarks() = default;
    AvatarSelectionMarks(const AvatarSelectionMarks& other)
        : Component(other), items(other.items), swatches(other.swatches), accessoryPanel(other.accessoryPanel) {}
    const char* TypeName() const override { return "AvatarSelectionMarks"; }

    std::vector<engine::Ref<AvatarElementSetter>> items;
    std::vector<engine::Ref<ColorAvatarElementSetter>> swatches;
    engine::Ref<AvatarAcessoryCollection> accessoryPanel;

    // The part whose list is on screen (its tab was chosen).
    void ShowPart(TypeAvatarElement part);
    std::optional<TypeAvatarElement> CurrentPart() const { return part_; }

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void Mark();

    engine::ScopedConnection listening_;
    std::optional<TypeAvatarElement> part_;
    bool dirty_ = true;
};

} // namespace halden
