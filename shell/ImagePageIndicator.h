#pragma once
// ImagePageIndicator: its own image shows spriteOnPage when selected, spriteOffPage otherwise.

#include "shell/BasePageIndicator.h"

#include <memory>

namespace engine {
class Sprite;
}

namespace halden {

class ImagePageIndicator : public BasePageIndicator {
public:
    ImagePageIndicator() = default;
    ImagePageIndicator(const ImagePageIndicator&) = default;
    const char* TypeName() const override { return "ImagePageIndicator"; }

    std::shared_ptr<engine::Sprite> spriteOnPage;
    std::shared_ptr<engine::Sprite> spriteOffPage;

protected:
    void ApplyLook(bool state) override;
};

} // namespace halden
