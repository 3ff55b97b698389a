#pragma once
// The layout interfaces (a small family, kept together):
//
// ILayoutElement     something with minimum / preferred / flexible sizes: a LayoutElement, a
//                    layout group (the size its children need), a Text (its text's size), an Image
//                    (its picture's size). A value below 0 means "not set by this element".
// ILayoutController  sets rectangles: SetLayoutHorizontal, then SetLayoutVertical.
// ILayoutGroup       a controller that places its children (layout groups).
// ILayoutSelfController  a controller that sizes its own rectangle (ContentSizeFitter).
// ILayoutIgnorer     an element that layout groups leave alone (LayoutElement.ignoreLayout).
//
// A layout pass (LayoutRebuilder) asks the elements for their horizontal sizes from the children
// up, lets the controllers set the widths from the parents down, then does the same vertically,
// so that heights can depend on widths (wrapped text).
//
// Elements and controllers also tell what of theirs a pass reads (AddLayoutInputs): a layout
// whose inputs are unchanged since its last pass is not run again.

namespace engine {

class LayoutInputs;

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    // Called before the sizes are read, children before parents.
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float MinWidth() const = 0;
    virtual float PreferredWidth() const = 0;
    virtual float FlexibleWidth() const = 0;
    virtual float MinHeight() const = 0;
    virtual float PreferredHeight() const = 0;
    virtual float FlexibleHeight() const = 0;
    // Among several elements on one object, the highest priority that sets a value wins.
    virtual int LayoutPriority() const { return 0; }
    // Adds every setting the sizes above are computed from (not the rectangle: the pass adds
    // every rectangle itself).
    virtual void AddLayoutInputs(LayoutInputs& inputs) const = 0;
};

class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
    // Adds every setting the places it gives are computed from (a class that is also an
    // ILayoutElement adds them once, there).
    virtual void AddLayoutInputs(LayoutInputs& inputs) const = 0;
};

class ILayoutGroup : public ILayoutController {};

class ILayoutSelfController : public ILayoutController {};

class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool IgnoreLayout() const = 0;
};

} // namespace engine
