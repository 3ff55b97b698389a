#pragma once
// BucketFill: the paint bucket's flood fill as it spreads, frame by frame, over a texture.
//
// A fill is a set of cursors. A cursor at pixel p = (X, Y) visits the nine cells of the 3×3 block
// around p, one cell per frame, in this fixed order:
//
//      1 (X-1, Y+1)   2 (X, Y+1)   3 (X+1, Y+1)
//      4 (X-1, Y)     5 p itself   6 (X+1, Y)
//      7 (X-1, Y-1)   8 (X, Y-1)   9 (X+1, Y-1)
//
// A visited cell inside the texture whose pixel is exactly opaque white is set to the colour
// chosen at that moment (colour(), asked on every fill) and a new cursor starts there at once: it
// visits its own first cell in the same frame, before the cursor that started it goes on (so a
// run of white cells up and to the left fills in a single frame). After a visit the cursor waits
// for the next frame; on the frame after its ninth cell it applies the texture (so the pixels
// filled so far become visible) and ends. Every filled pixel therefore keeps a cursor alive for
// nine frames, the fill is 8-connected, and only pure white is filled: lines of any other colour,
// transparent pixels and pixels already filled stop it.
//
// Step() runs one frame of every cursor, in the order the cursors were started; a cursor started
// during a Step() waits for the next Step() after its first visit. This is the same order and
// timing as one timed task per cursor, without a task per pixel. Main thread only.

#include "engine/core/Math.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {
class Texture2D;
}

namespace halden {

class BucketFill {
public:
    // `colour` is asked for the colour of each pixel filled.
    BucketFill(std::shared_ptr<engine::Texture2D> texture, std::function<engine::Color()> colour);

    // A new cursor at `pixel` (fractions are dropped toward zero); it visits its first cell now.
    void Start(engine::Vector2 pixel);
    // One frame of every cursor that was running before this call.
    void Step();
    // Whether a cursor is still running.
    bool Running() const { return !cursors_.empty(); }
    int RunningCursors() const { return int(cursors_.size()); }
    // Pixels filled so far.
    int64_t Filled() const { return filled_; }
    const std::shared_ptr<engine::Texture2D>& texture() const { return texture_; }

private:
    struct Cursor {
        int x, y;
        int next;  // the next cell to visit, 0..8; 9: apply and end
    };
    // Visits cursor `index`'s next cell and the first cells of the cursors that starts at once.
    void Visit(size_t index);

    std::shared_ptr<engine::Texture2D> texture_;
    std::function<engine::Color()> colour_;
    std::vector<Cursor> cursors_;
    int64_t filled_ = 0;
};

} // namespace halden
