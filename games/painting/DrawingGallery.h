#pragma once
// DrawingGallery: the painting game's drawings. Next() gives the game the following drawing (after
// the last, the first again) and starts it over; the drawing painted so far is left behind.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <memory>
#include <vector>

namespace engine {
class Texture2D;
}

namespace halden {

class ImagePaint;

class DrawingGallery : public engine::Component {
public:
    DrawingGallery() = default;
    DrawingGallery(const DrawingGallery&) = default;
    const char* TypeName() const override { return "DrawingGallery"; }

    std::vector<std::shared_ptr<engine::Texture2D>> drawings;
    engine::Ref<ImagePaint> paint;

    int current() const { return current_; }
    void Next();

private:
    int current_ = 0;
};

} // namespace halden
