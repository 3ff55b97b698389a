// The painting game's square tools and the bucket's fill, on small textures with exact pixels.
#include "engine/render/Texture2D.h"
#include "engine/testing/Harness.h"
#include "games/painting/BucketFill.h"
#include "games/painting/ImagePaint.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using namespace engine;
using halden::BucketFill;
using halden::ImagePaint;
using halden::TypeTool;

constexpr Color32 kBlue{100, 150, 200, 255};
constexpr Color32 kWhite{255, 255, 255, 255};
constexpr Color32 kBlack{0, 0, 0, 255};
constexpr Color32 kClear{0, 0, 0, 0};

// The game has no textures yet, so a test sets textureCatched before it calls a tool. The returned
// pointer belongs to the scene in the harness, which must stay alive while the game is used.
ImagePaint* MakeGame(engine::testing::Harness& h) {
    ImagePaint* game = nullptr;
    h.Load([&](Scene&) { game = Object::Create("Camera")->AddComponent<ImagePaint>(); });
    return game;
}

// A texture from rows of characters, top row first: '.' white, '#' black, ' ' transparent.
std::shared_ptr<Texture2D> FromRows(const std::vector<std::string>& rows) {
    // The width comes from the first row, so there must be at least one row and the others must be
    // as long as the first.
    const int h = int(rows.size()), w = int(rows.front().size());
    auto t = std::make_shared<Texture2D>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Row 0 of a texture is at the bottom, so the rows are read in reverse: with four
            // rows, y = 0 takes rows[3] and y = 3 takes rows[0].
            char c = rows[size_t(h - 1 - y)][size_t(x)];
            t->SetPixel32(x, y, c == '.' ? kWhite : c == '#' ? kBlack : kClear);
        }
    return t;
}

int Count(const Texture2D& t, Color32 c) {
    int n = 0;
    // The comparison includes alpha, so scratched white, with alpha 0, is not counted as kWhite.
    for (Color32 p : t.GetPixels32()) n += p == c;
    return n;
}

// One tool with the colour it leaves on a painted pixel, and whether using it sets
// hasBeenNormalized.
struct ToolCase {
    TypeTool tool;
    Color32 result;
    bool marksStroke;
};

TEST(PaintTools, EachSquareToolChangesThe2sSquareOfPaintedPixelsOnly) {
    const Color red{1, 0, 0, 1};
    const ToolCase cases[] = {
        {TypeTool::Paint, Color32{255, 0, 0, 255}, true},
        {TypeTool::Scratch, Color32{255, 255, 255, 0}, false},
        {TypeTool::Erase, kWhite, false},
    };
    for (const ToolCase& c : cases) {
        SCOPED_TRACE(int(c.tool));
        // A new game and texture for each tool, since both the pixels and hasBeenNormalized would
        // carry over to the next case.
        engine::testing::Harness h;
        ImagePaint* game = MakeGame(h);
        // A painted 12×12 square, transparent from x = 9 on; (5, 5) is just above the 0.1 alpha
        // line and (6, 5) just below it.
        auto t = std::make_shared<Texture2D>(12, 12);
        t->Fill(kBlue);
        for (int y = 0; y < 12; ++y)
            for (int x = 9; x < 12; ++x) t->SetPixel32(x, y, kClear);
        // 26 / 255 is about 0.102 and 25 / 255 about 0.098, the two closest values on either side
        // of 0.1.
        t->SetPixel32(5, 5, {100, 150, 200, 26});
        t->SetPixel32(6, 5, {100, 150, 200, 25});
        // Copied before the tools run, because the expected result depends on the alpha each pixel
        // had at the start.
        const auto before = t->GetPixels32();
        game->textureCatched = t;
        game->currentColor = red;
        game->sizeBrush = 2;
        const uint64_t version = t->AppliedVersion();

        // (6.9, 6.2): the square of 4 × 4 from (4, 4) to (7, 7); and one across the transparent edge.
        const Vector2 at{6.9f, 6.2f}, edge{10, 1};
        for (Vector2 p : {at, edge}) {
            if (c.tool == TypeTool::Paint) game->RectBrush(p);
            if (c.tool == TypeTool::Scratch) game->Scratch(p);
            if (c.tool == TypeTool::Erase) game->Erase(p);
        }
        EXPECT_EQ(t->AppliedVersion(), version + 2);  // applied after each square
        EXPECT_EQ(game->hasBeenNormalized, c.marksStroke);
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x) {
                const bool inSquare = (x >= 4 && x <= 7 && y >= 4 && y <= 7) || (x >= 8 && x <= 11 && y >= 0 && y <= 2);
                // Pixels are stored row by row from the bottom, so (6, 5) is at 5 * 12 + 6 = 66.
                // With alpha 25 it counts as transparent and must stay unchanged although it is
                // inside the square.
                const bool painted = before[size_t(y * 12 + x)].a > 25;
                const Color32 expected = inSquare && painted ? c.result : before[size_t(y * 12 + x)];
                EXPECT_EQ(t->GetPixel32(x, y), expected) << "at " << x << ", " << y;
            }
    }
}

TEST(PaintTools, ABrushOfSize4Covers8By8FromFourBelowAndLeftToThreeAboveAndRight) {
    engine::testing::Harness h;
    ImagePaint* game = MakeGame(h);
    auto t = std::make_shared<Texture2D>(20, 20);
    t->Fill(kWhite);
    game->textureCatched = t;
    game->currentColor = Color{0, 0, 1, 1};
    // sizeBrush is left at its default of 4, so the square runs from 10 - 4 = 6 to 10 + 3 = 13 on
    // both axes, which is 8 * 8 = 64 pixels.
    game->RectBrush({10, 10});
    EXPECT_EQ(Count(*t, Color32{0, 0, 255, 255}), 64);
    for (auto [x, y] : std::vector<std::pair<int, int>>{{6, 6}, {13, 13}, {6, 13}, {13, 6}})
        EXPECT_EQ(t->GetPixel32(x, y), (Color32{0, 0, 255, 255})) << x << ", " << y;
    // One pixel beyond the middle of each side, to catch a square that is too large or shifted by
    // one.
    for (auto [x, y] : std::vector<std::pair<int, int>>{{5, 10}, {14, 10}, {10, 5}, {10, 14}}) EXPECT_EQ(t->GetPixel32(x, y), kWhite);
}

TEST(PaintTools, ScratchedPixelsCanNoLongerBePaintedErasedOrFilled) {
    engine::testing::Harness h;
    ImagePaint* game = MakeGame(h);
    auto t = std::make_shared<Texture2D>(8, 8);
    t->Fill(kWhite);
    game->textureCatched = t;
    game->sizeBrush = 1;
    game->Scratch({4, 4});  // (3, 3) to (4, 4)
    game->currentColor = Color{1, 0, 0, 1};
    game->RectBrush({4, 4});
    game->colorErease = Color{0, 1, 0, 1};
    game->Erase({4, 4});
    // Paint that meets just transparent pixels does not mark the stroke, so the flag is still
    // false after RectBrush.
    EXPECT_FALSE(game->hasBeenNormalized);
    EXPECT_EQ(Count(*t, Color32{255, 255, 255, 0}), 4);
    BucketFill fill(t, [] { return Color{1, 0, 0, 1}; });
    // The fill starts on a scratched pixel, which stays as it is, but the white neighbours are
    // still reached: 64 - 4 = 60 pixels turn red.
    fill.Start({3, 3});
    while (fill.Running()) fill.Step();
    EXPECT_EQ(Count(*t, Color32{255, 255, 255, 0}), 4);
    EXPECT_EQ(Count(*t, Color32{255, 0, 0, 255}), 60);
}

TEST(PaintTools, ToolsAreChosenByTheirExactNamesAndBrushSizesStayWithin1And30) {
    engine::testing::Harness h;
    ImagePaint* game = MakeGame(h);
    // The order matters, because an unknown name keeps the tool chosen before it: "paint" leaves
    // Scratch, while "Bucket " and the empty name leave Erase.
    const std::pair<const char*, TypeTool> names[] = {{"Bucket", TypeTool::Bucket}, {"Scratch", TypeTool::Scratch}, {"paint", TypeTool::Scratch},
                                                      {"Erase", TypeTool::Erase},   {"Bucket ", TypeTool::Erase},    {"", TypeTool::Erase},
                                                      {"Paint", TypeTool::Paint}};
    for (auto [name, expected] : names) {
        game->SetToolByName(name);
        EXPECT_EQ(game->toolType, expected) << "'" << name << "'";
    }
    // Amounts are added to the size left by the pair before, starting from 4: 4 - 3 = 1, 1 - 1 = 0
    // held at 1, 1 + 2 = 3, 3 + 40 = 43 held at 30, and so on. Reordering the pairs changes the
    // expected sizes.
    const std::pair<int, int> resizes[] = {{-3, 1}, {-1, 1}, {2, 3}, {40, 30}, {1, 30}, {-29, 1}, {4, 5}};
    game->sizeBrush = 4;
    for (auto [amount, expected] : resizes) {
        game->ResizeBrush(amount);
        EXPECT_EQ(game->sizeBrush, expected) << amount;
    }
}

// ---- the fill ----

// The frame in which each pixel was filled: the colour asked for encodes the frame.
std::map<std::pair<int, int>, int> FillFrames(const Texture2D& t) {
    // Green and blue of 7 mark a filled pixel, as none of the colours used by FromRows has them,
    // and red holds the frame. One channel can tell frames apart up to 255.
    std::map<std::pair<int, int>, int> frames;
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x)
            if (Color32 p = t.GetPixel32(x, y); p.g == 7 && p.b == 7) frames[{x, y}] = p.r;
    return frames;
}

struct FillRun {
    std::map<std::pair<int, int>, int> filled;  // pixel → frame
    int frames = 0;                            // Steps until no cursor runs
    std::vector<int> applied;                  // the frames in which the texture was applied
};

// Runs a fill to its end and records when things happened. Frame 0 stands for what Start itself
// does, and the first Step is frame 1.
FillRun RunFill(const std::shared_ptr<Texture2D>& t, Vector2 at) {
    int frame = 0;
    // The frame is captured by reference, so the colour changes as the fill goes on and each pixel
    // keeps the number current when it was filled.
    BucketFill fill(t, [&frame] { return Color{frame / 255.0f, 7 / 255.0f, 7 / 255.0f, 1}; });
    FillRun run;
    uint64_t version = t->AppliedVersion();
    fill.Start(at);
    while (fill.Running()) {
        ++frame;
        fill.Step();
        // Versions are compared once a frame, so several applies in the same frame make one entry.
        if (t->AppliedVersion() != version) run.applied.push_back(frame);
        version = t->AppliedVersion();
    }
    run.frames = frame;
    run.filled = FillFrames(*t);
    return run;
}

TEST(BucketFill, VisitsTheNineCellsOneAFrameAndEachFilledPixelStartsACursorAtOnce) {
    // Two white pixels side by side; the cursor starts on the left one. Its fifth cell (itself,
    // frame 4) and sixth (its right neighbour, frame 5) fill; each filled pixel's cursor lives
    // nine frames and applies the texture on the frame after its ninth cell.
    auto t = FromRows({"####", "#..#", "####"});
    FillRun run = RunFill(t, {1.6f, 1.9f});
    EXPECT_EQ(run.filled, (std::map<std::pair<int, int>, int>{{{1, 1}, 4}, {{2, 1}, 5}}));
    EXPECT_EQ(run.frames, 14);
    // A cursor visits its first cell in the frame it starts and applies nine frames after that.
    // The clicked one starts in frame 0 and applies in 9, and those started in frames 4 and 5
    // apply in 13 and 14, the last of which ends the run.
    EXPECT_EQ(run.applied, (std::vector<int>{9, 13, 14}));
}

TEST(BucketFill, ARunUpAndToTheLeftFillsInOneFrameFromAClickOnALine) {
    // The clicked pixel is black: its colour does not matter.
    auto t = FromRows({".###", "#.##", "##.#", "####"});
    // A cursor looks at its upper left cell first. From (3, 0) that is (2, 1), whose new cursor
    // looks at (1, 2), and that one's at (0, 3). The whole chain therefore fills inside Start,
    // before any Step, and gets frame 0.
    FillRun run = RunFill(t, {3, 0});
    EXPECT_EQ(run.filled, (std::map<std::pair<int, int>, int>{{{2, 1}, 0}, {{1, 2}, 0}, {{0, 3}, 0}}));
}

TEST(BucketFill, StopsAtAClosedOutlineAndLeaksThroughAGapOfOnePixelInADiagonalLine) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        Vector2 at;
        int filled;
    };
    // The closed square holds 3 * 3 white pixels. The diagonal is two pixels thick and leaves 3 +
    // 2 + 1 = 6 above it. Removing the black pixel at (2, 1) lets the fill step there from (1, 2),
    // which adds that pixel and the three beyond: 6 + 1 + 3 = 10.
    const Case cases[] = {
        {"closed square", {".......", ".#####.", ".#...#.", ".#...#.", ".#...#.", ".#####.", "......."}, {3, 3}, 9},
        {"diagonal line", {"...#", "..##", ".##.", "##.."}, {0, 3}, 6},
        // The same line with one pixel missing: diagonal neighbours count, so the fill gets out.
        {"diagonal line with a gap", {"...#", "..##", ".#..", "##.."}, {0, 3}, 10},
        {"transparent around", {"   ", " . ", "   "}, {1, 1}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto t = FromRows(c.rows);
        RunFill(t, c.at);
        EXPECT_EQ(int(FillFrames(*t).size()), c.filled);
    }
}

TEST(BucketFill, ASecondFillOfTheSameAreaDoesNothingUntilItIsErasedToWhite) {
    engine::testing::Harness h;
    ImagePaint* game = MakeGame(h);
    auto t = FromRows({"#####", "#...#", "#...#", "#####"});
    game->textureCatched = t;
    BucketFill first(t, [] { return Color{1, 0, 0, 1}; });
    first.Start({2, 1});
    while (first.Running()) first.Step();
    EXPECT_EQ(first.Filled(), 6);
    BucketFill second(t, [] { return Color{0, 0, 1, 1}; });
    // A fill takes white pixels and the area is red by now, so the cursor visits its nine cells,
    // starts no others and ends.
    second.Start({2, 1});
    while (second.Running()) second.Step();
    EXPECT_EQ(second.Filled(), 0);
    game->sizeBrush = 1;
    game->Erase({2, 2});  // (1, 1) to (2, 2): four red pixels white again
    BucketFill third(t, [] { return Color{0, 0, 1, 1}; });
    third.Start({2, 2});
    while (third.Running()) third.Step();
    // The two pixels in column x = 3 are still red from the first fill, so four of the six are
    // filled again.
    EXPECT_EQ(third.Filled(), 4);
}

} // namespace
