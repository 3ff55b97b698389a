/*
 * Spreads paint by keeping the cursors in one vector: Start adds one, Visit may add more at the
 * end, and Step advances the older ones and removes those that have ended.
 */
#include "games/painting/BucketFill.h"

#include "engine/render/Texture2D.h"

namespace halden {

using namespace engine;

namespace {

constexpr int kCellX[9] = {-1, 0, 1, -1, 0, 1, -1, 0, 1};
constexpr int kCellY[9] = {1, 1, 1, 0, 0, 0, -1, -1, -1};
constexpr Color32 kWhite{255, 255, 255, 255};

} // namespace

BucketFill::BucketFill(std::shared_ptr<Texture2D> texture, std::function<Color()> colour)
    : texture_(std::move(texture)), colour_(std::move(colour)) {}

void BucketFill::Start(Vector2 pixel) {
    if (!texture_) return;
    // Toward zero, as an integer conversion drops the fraction.
    cursors_.push_back({int(pixel.x), int(pixel.y), 0});
    Visit(cursors_.size() - 1);
}

void BucketFill::Visit(size_t index) {
    Texture2D& t = *texture_;
    // A chain: each cell filled starts a cursor that visits its first cell at once.
    for (;;) {
        // This reference is not used after push_back, which may move the vector's storage; the
        // loop goes on by index instead.
        Cursor& c = cursors_[index];
        // Counted before the tests, so a cell that is outside or not white uses up its turn too.
        const int cell = c.next++;
        const int x = c.x + kCellX[cell], y = c.y + kCellY[cell];
        if (x < 0 || y < 0 || x >= t.width() || y >= t.height()) return;
        if (t.GetPixel32(x, y) != kWhite) return;
        t.SetPixel32(x, y, Color32::From(colour_()));
        ++filled_;
        cursors_.push_back({x, y, 0});
        index = cursors_.size() - 1;
    }
}

void BucketFill::Step() {
    // Fixed before the loop, because Visit appends cursors that have already had their first visit
    // in this frame.
    const size_t running = cursors_.size();
    bool apply = false;
    for (size_t i = 0; i < running; ++i) {
        if (cursors_[i].next == 9) {
            cursors_[i].next = 10;  // ended; dropped below
            apply = true;
            continue;
        }
        Visit(i);
    }
    // Moves the remaining cursors down in place, which keeps them in the order they were started.
    size_t kept = 0;
    for (size_t i = 0; i < cursors_.size(); ++i)
        if (cursors_[i].next != 10) cursors_[kept++] = cursors_[i];
    cursors_.resize(kept);
    if (apply) texture_->Apply();
}

} // namespace halden
