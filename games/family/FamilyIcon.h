#pragma once
// FamilyIcon: an icon that the student drags onto the figure on stage (with a
// DraggableImageEventHandler and a 2D trigger area on the same object).
//
//   first run    shows its element (label and picture), remembers its home container
//   drag start   moves under the ancestor five levels above its home, to be drawn above the
//                surrounding panels (the top-most ancestor when there are fewer levels)
//   each move    at the pointer (z = 0)
//   drag end     back under its home container, in its own place there, where the layout
//                places it again
//
// The drag is connected while the icon is shown.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEventData.h"
#include "games/family/IconFamilyElements.h"

namespace engine {
class Image;
class Text;
} // namespace engine

namespace halden {

class FamilyIcon : public engine::Component {
public:
    static constexpr int kDragLevels = 5;

    FamilyIcon() = default;
    FamilyIcon(const FamilyIcon& o)
        : Component(o), imageComponent(o.imageComponent), textIcon(o.textIcon), currentElement_(o.currentElement_) {}
    const char* TypeName() const override { return "FamilyIcon"; }

    engine::Ref<engine::Image> imageComponent;
    engine::Ref<engine::Text> textIcon;  // optional
    engine::Ref<engine::Object> defaultParent;

    const IconFamilyElements& CurrentElement() const { return currentElement_; }
    void SetCurrentElement(IconFamilyElements element) { currentElement_ = std::move(element); }

    virtual void SetVisualElements();
    void OnDragBegan();
    void ContinuesDrag(engine::PointerEventData& data);
    void OnDragEnded();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    IconFamilyElements currentElement_;
    int homeIndex_ = -1;
    engine::ScopedConnection started_;
    engine::ScopedConnection dragging_;
    engine::ScopedConnection finished_;
};

} // namespace halden
