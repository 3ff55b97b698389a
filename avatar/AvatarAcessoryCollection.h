#pragma once
// AvatarAcessoryCollection: the colour panel of the accessories. When it first runs it listens to
// the elements the avatar applies: for an element with as many colour options as the panel has
// swatches, swatch i shows option i and colours the element's part; other elements change nothing.

#include "avatar/AvatarElement.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <optional>
#include <vector>

namespace halden {

class ColorAvatarElementSetter;

class AvatarAcessoryCollection : public engine::Component {
public:
    AvatarAcessoryCollection() = default;
    AvatarAcessoryCollection(const AvatarAcessoryCollection& other) : Component(other), colorSetters(other.colorSetters) {}
    const char* TypeName() const override { return "AvatarAcessoryCollection"; }

    std::vector<engine::Ref<ColorAvatarElementSetter>> colorSetters;

    // What hearing of an applied element does; true when the panel took its colours.
    bool ShowColorsOf(const AvatarElement& element);
    // The part the swatches colour now (none before the first element).
    std::optional<TypeAvatarElement> Part() const { return part_; }

protected:
    void Start() override;

private:
    engine::ScopedConnection listening_;
    std::optional<TypeAvatarElement> part_;
};

} // namespace halden
