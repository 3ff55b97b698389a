#pragma once
// LayoutRebuilder: runs layout passes.
//
// The layout system runs a pass over every layout in the loaded scenes once a frame, in the late
// frame phase (after LateUpdate, before drawing). Code that needs the result at once (to read a
// list row's position right after adding it) calls ForceRebuildLayoutImmediate.
//
// A pass over a layout root: every ILayoutElement computes its horizontal sizes, children before
// parents; every ILayoutController sets widths, parents before children (self controllers such as
// ContentSizeFitter before the groups on the same object); then the same vertically. The root of
// a rectangle is its topmost ancestor reached through parents that are layout groups.

namespace engine {

class Object;
class RectTransform;

class LayoutRebuilder {
public:
    // Lays out the layout that `rect` belongs to now, writing every driven rectangle even when
    // the result did not change.
    static void ForceRebuildLayoutImmediate(RectTransform* rect);
    // Makes the next pass write every driven rectangle of that layout again.
    static void MarkLayoutForRebuild(RectTransform* rect);

    // One pass over every layout in the loaded scenes (the layout system calls it).
    static void RebuildAll();

    // True while a forced rebuild writes rectangles (layout groups then skip their check).
    static bool IsForcing();

    // The layout root of `rect` (see above), or nullptr when nothing lays it out.
    static RectTransform* LayoutRootOf(RectTransform* rect);

private:
    static void Rebuild(RectTransform* root);
};

} // namespace engine
