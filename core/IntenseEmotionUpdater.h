#pragma once
// IntenseEmotionUpdater: records the student's strongest emotion (bound to a scene event).

#include "engine/core/Component.h"

#include <string>

namespace halden {

class IntenseEmotionUpdater : public engine::Component {
public:
    IntenseEmotionUpdater() = default;
    IntenseEmotionUpdater(const IntenseEmotionUpdater&) = default;
    const char* TypeName() const override { return "IntenseEmotionUpdater"; }

    std::string nameEmotion;
    void SendIntenseEmotion();
};

} // namespace halden
