#pragma once
// UmbrellaHandler: one umbrella (an image with a text inside it and a 2D trigger area). Umbrella i
// belongs to the mood at index i of the game's moods, where i is the position of the umbrella's
// parent among its siblings; when shown, the umbrella takes that mood's colour and shows its
// answer text.

#include "engine/core/Component.h"

namespace halden {

class UmbrellaHandler : public engine::Component {
public:
    UmbrellaHandler() = default;
    UmbrellaHandler(const UmbrellaHandler&) = default;
    const char* TypeName() const override { return "UmbrellaHandler"; }

    bool action = false;

protected:
    void OnEnable() override;
};

} // namespace halden
