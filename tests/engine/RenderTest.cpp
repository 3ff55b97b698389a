/*
 * Draws small scenes and single quads and checks the pixels that come out. The scene tests build a
 * UI tree through Scene::Build, which leaves a drawn frame behind, and read it with Pixel; after a
 * later change they call Frame before reading again. Coordinates count from the lower-left corner,
 * so a larger y is higher up. The last three tests go below the UI: they send quads straight to
 * SdlRenderer over SDL's software renderer, two of them also to OffscreenTarget, and compare whole
 * frames without tolerance.
 */
#include "RenderTestSupport.h"

#include "engine/render/Assets.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"

#include <SDL.h>

using namespace rendertest;
using engine::Image;
using engine::Sprite;
using engine::Texture2D;

namespace {
constexpr Color kRed = Color::Red();
constexpr Color kGreen = Color::Green();
constexpr Color kBlue = Color(0, 0, 1, 1);

// Leaves out Apply(): a texture's first draw takes the pixels as they are then. A test that writes
// pixels after a draw has to call Apply() itself.
std::shared_ptr<Texture2D> Solid(int w, int h, Color c) {
    auto t = std::make_shared<Texture2D>(w, h);
    t->Fill(engine::Color32::From(c));
    return t;
}
} // namespace

TEST(Render, ImageIsDrawnInsideItsRectangleAndNowhereElse) {
    Scene s;
    s.Build([](Object* canvas) { Box("Red", canvas, 20, 30, 50, 40, kRed); });
    // The box covers x 20 to 69 and y 30 to 69. These samples are its inside, its first pixel and
    // its last, so an edge that is off by one shows.
    EXPECT_PRED2(Near, s.Pixel(45, 50), kRed);
    EXPECT_PRED2(Near, s.Pixel(20, 30), kRed);
    EXPECT_PRED2(Near, s.Pixel(69, 69), kRed);
    // The first four points lie one pixel outside the left, right, lower and upper edge; the last
    // is far away.
    for (auto [x, y] : {std::pair{19, 50}, {70, 50}, {45, 29}, {45, 70}, {150, 250}}) EXPECT_PRED2(Near, s.Pixel(x, y), kBackground) << x << "," << y;
}

TEST(Render, ColourAlphaBlendsOverWhatIsBelow) {
    Scene s;
    s.Build([](Object* canvas) {
        Box("White", canvas, 0, 0, 100, 100, Color::White());
        Box("HalfRed", canvas, 0, 0, 100, 100, Color(1, 0, 0, 0.5f));
    });
    // Half red over white keeps red at 0.5 + 0.5 = 1 and leaves green and blue at 0.5 × 0 + 0.5 ×
    // 1 = 0.5. The wider tolerance allows for 8-bit rounding in the blend.
    EXPECT_PRED3(Within, s.Pixel(50, 50), Color(1, 0.5f, 0.5f), 0.03f);
}

TEST(Render, LaterSiblingsDrawOverEarlierOnesAndSiblingOrderCanChange) {
    Scene s;
    Object* red = nullptr;
    s.Build([&](Object* canvas) {
        red = Box("Red", canvas, 0, 0, 100, 100, kRed)->GetObject();
        Box("Green", canvas, 50, 0, 100, 100, kGreen);
    });
    // The boxes overlap from x 50 to 99, so x 75 belongs to both and shows which was drawn last.
    EXPECT_PRED2(Near, s.Pixel(75, 50), kGreen);
    red->SetAsLastSibling();
    s.Frame();
    EXPECT_PRED2(Near, s.Pixel(75, 50), kRed);
}

TEST(Render, ChildrenDrawOverTheirParent) {
    Scene s;
    s.Build([](Object* canvas) {
        Image* parent = Box("Parent", canvas, 0, 0, 100, 100, kRed);
        Box("Child", parent->GetObject(), 10, 10, 20, 20, kGreen);
        Box("Sibling", canvas, 90, 0, 50, 50, kBlue);
    });
    EXPECT_PRED2(Near, s.Pixel(20, 20), kGreen);
    // The sibling overlaps the parent from x 90 to 99. It comes after the parent in the canvas, so
    // it is drawn over the parent's whole subtree.
    EXPECT_PRED2(Near, s.Pixel(95, 20), kBlue);
}

TEST(Render, InactiveObjectsAndDisabledGraphicsAreNotDrawn) {
    Scene s;
    s.Build([](Object* canvas) {
        Box("Hidden", canvas, 0, 0, 50, 50, kRed)->GetObject()->SetActive(false);
        Box("Disabled", canvas, 100, 0, 50, 50, kRed)->SetEnabled(false);
        Image* parent = Box("HiddenParent", canvas, 0, 100, 50, 50, kRed);
        // The child covers exactly its parent's area. If it were drawn in spite of the inactive
        // parent, (25, 125) would be green.
        Box("ChildOfHidden", parent->GetObject(), 0, 0, 50, 50, kGreen);
        parent->GetObject()->SetActive(false);
    });
    EXPECT_PRED2(Near, s.Pixel(25, 25), kBackground);
    EXPECT_PRED2(Near, s.Pixel(125, 25), kBackground);
    EXPECT_PRED2(Near, s.Pixel(25, 125), kBackground);
}

TEST(Render, CanvasesDrawInSortingOrderWhateverTheirOrderInTheScene) {
    Scene s;
    s.Build([](Object* canvas) {
        // The scene's own canvas exists before the one called Lower, so drawing in order of
        // creation would put red on top. The higher sortingOrder has to win instead.
        canvas->GetComponent<engine::Canvas>()->sortingOrder = 5;
        Box("Top", canvas, 0, 0, 100, 100, kGreen);
        Object* lower = Object::CreateUI("Lower");
        lower->AddComponent<engine::Canvas>()->sortingOrder = 1;
        Box("Below", lower, 0, 0, 200, 100, kRed);
    });
    EXPECT_PRED2(Near, s.Pixel(50, 50), kGreen);
    // Here the lower canvas has nothing above it, which proves that it was drawn and is merely
    // covered at (50, 50).
    EXPECT_PRED2(Near, s.Pixel(150, 50), kRed);
}

// One way of filling an image, with sample points that must show its colour and points that must
// show the background. Either list may be empty, as for the full and the empty image.
struct FillCase {
    const char* name;
    Image::FillMethod method;
    Image::FillOrigin origin;
    bool clockwise;
    float amount;
    std::vector<std::pair<int, int>> filled;    // offsets from the lower-left corner of a 100 × 100 image
    std::vector<std::pair<int, int>> unfilled;
};

TEST(Render, FilledImagesShowTheirFillAmount) {
    using M = Image::FillMethod;
    using O = Image::FillOrigin;
    // The samples keep some pixels away from the fill's edge: half from the left ends at x 50, and
    // 45 and 55 are tested. Clockwise from the bottom runs up the left side first, so that half is
    // the left one, whereas from the top a clockwise quarter is on the right.
    const std::vector<FillCase> cases{
        {"half from the left", M::Horizontal, O::Left, true, 0.5f, {{10, 50}, {45, 90}}, {{55, 50}, {90, 10}}},
        {"half from the right", M::Horizontal, O::Right, true, 0.5f, {{55, 50}, {90, 10}}, {{10, 50}, {45, 90}}},
        {"quarter from the bottom", M::Vertical, O::Bottom, true, 0.25f, {{50, 5}, {90, 20}}, {{50, 30}, {50, 90}}},
        {"quarter from the top", M::Vertical, O::Top, true, 0.25f, {{50, 95}, {10, 80}}, {{50, 70}, {50, 10}}},
        // Radial from the top, clockwise: a quarter is the upper-right quadrant.
        {"radial quarter clockwise from the top", M::Radial360, O::Top, true, 0.25f, {{75, 75}, {55, 95}, {95, 55}}, {{25, 75}, {75, 25}, {25, 25}}},
        {"radial quarter anticlockwise from the top", M::Radial360, O::Top, false, 0.25f, {{25, 75}}, {{75, 75}, {25, 25}}},
        {"radial three quarters clockwise from the top", M::Radial360, O::Top, true, 0.75f, {{75, 75}, {75, 25}, {25, 25}}, {{25, 75}}},
        {"radial half clockwise from the bottom", M::Radial360, O::Bottom, true, 0.5f, {{25, 25}, {25, 75}}, {{75, 25}, {75, 75}}},
        {"radial full", M::Radial360, O::Top, true, 1.0f, {{25, 25}, {25, 75}, {75, 25}, {75, 75}}, {}},
        {"empty", M::Horizontal, O::Left, true, 0.0f, {}, {{5, 5}, {50, 50}, {95, 95}}},
    };
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scene for each case, so that no fill of an earlier case can be on the target.
        Scene s;
        s.Build([&](Object* canvas) {
            Image* image = Box("Fill", canvas, 50, 100, 100, 100, kRed);
            image->type = Image::Type::Filled;
            image->fillMethod = c.method;
            image->fillOrigin = c.origin;
            image->fillClockwise = c.clockwise;
            image->SetFillAmount(c.amount);
        });
        // The offsets are added to the image's lower-left corner (50, 100). For example, (75, 75)
        // is read at pixel (125, 175).
        for (auto [x, y] : c.filled) EXPECT_PRED2(Near, s.Pixel(50 + x, 100 + y), kRed) << x << "," << y;
        for (auto [x, y] : c.unfilled) EXPECT_PRED2(Near, s.Pixel(50 + x, 100 + y), kBackground) << x << "," << y;
    }
}

TEST(Render, FillAmountIsKeptBetweenZeroAndOne) {
    // The range is enforced by the setter itself, so an image without an object or a scene is
    // enough here.
    Image image;
    image.SetFillAmount(1.7f);
    EXPECT_EQ(image.fillAmount(), 1.0f);
    image.SetFillAmount(-0.2f);
    EXPECT_EQ(image.fillAmount(), 0.0f);
}

TEST(Render, MasksClipTheirDescendantsToTheirRectangle) {
    Scene s;
    s.Build([](Object* canvas) {
        Object* viewport = Rect("Viewport", canvas, 50, 50, 100, 100);
        viewport->AddComponent<engine::RectMask2D>();
        // Child positions count from the parent's lower-left corner, so the content covers 0 to
        // 199 on both axes and reaches 50 pixels past the viewport (50 to 149) on each side.
        Box("Content", viewport, -50, -50, 200, 200, kRed);
        Image* masked = Box("MaskWithHiddenGraphic", canvas, 50, 200, 100, 50, kBlue);
        masked->GetObject()->AddComponent<engine::Mask>()->showMaskGraphic = false;
        // On the screen this box covers x 100 to 199 and y 180 to 219, while the mask covers x 50
        // to 149 and y 200 to 249. What may show is the overlap, x 100 to 149 and y 200 to 219.
        Box("Inner", masked->GetObject(), 50, -20, 100, 40, kGreen);
    });
    EXPECT_PRED2(Near, s.Pixel(100, 100), kRed);
    EXPECT_PRED2(Near, s.Pixel(51, 51), kRed);
    // All four points are inside the content but outside the viewport, so red here would mean that
    // the clip failed.
    for (auto [x, y] : {std::pair{30, 100}, {160, 100}, {100, 30}, {100, 160}}) EXPECT_PRED2(Near, s.Pixel(x, y), kBackground) << x << "," << y;
    // The mask's own graphic is hidden; its child shows only inside the mask.
    EXPECT_PRED2(Near, s.Pixel(70, 210), kBackground);
    // (120, 210) is in the overlap. The next two points are inside the child but outside the mask:
    // (170, 210) to its right and (120, 195) below it.
    EXPECT_PRED2(Near, s.Pixel(120, 210), kGreen);
    EXPECT_PRED2(Near, s.Pixel(170, 210), kBackground);
    EXPECT_PRED2(Near, s.Pixel(120, 195), kBackground);
}

TEST(Render, RotatedImagesAreDrawnTurned) {
    Scene s;
    s.Build([](Object* canvas) {
        // A 100 × 20 bar centred at (100, 100), turned a quarter about the screen axis.
        Image* bar = Box("Bar", canvas, 100, 100, 100, 20, kRed);
        // Centring the pivot turns the position (100, 100) from the box's corner into its centre,
        // which is also the point it turns about.
        bar->GetRectTransform()->pivot = {0.5f, 0.5f};
        bar->GetTransform()->SetLocalEulerAngles({0, 0, 90});
        // A 100 × 20 bar centred at (100, 250), turned 60° about the vertical axis: half as wide.
        Image* page = Box("Page", canvas, 100, 250, 100, 20, kGreen);
        page->GetRectTransform()->pivot = {0.5f, 0.5f};
        page->GetTransform()->SetLocalEulerAngles({0, 60, 0});
    });
    // Upright, the bar covers x 90 to 109 and y 50 to 149. (140, 100) would be inside the unturned
    // bar, so it has to be background now.
    EXPECT_PRED2(Near, s.Pixel(100, 140), kRed);
    EXPECT_PRED2(Near, s.Pixel(140, 100), kBackground);
    // The cosine of 60° is 0.5, so the half width shrinks from 50 to 25 and the page covers x 75
    // to 124. Unturned it would reach 149 and include x 135.
    EXPECT_PRED2(Near, s.Pixel(120, 250), kGreen);
    EXPECT_PRED2(Near, s.Pixel(135, 250), kBackground);
}

TEST(Render, SlicedImagesKeepTheirBordersAndStretchTheMiddle) {
    // A 30 × 30 picture: a 10-pixel red frame round a green middle.
    auto texture = std::make_shared<Texture2D>(30, 30);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) texture->SetPixel(x, y, (x >= 10 && x < 20 && y >= 10 && y < 20) ? kGreen : kRed);
    // Point sampling keeps the step from red to green sharp; smoothing would mix the two colours
    // near the borders, where the samples are taken.
    texture->filterMode = engine::FilterMode::Point;
    auto sprite = Sprite::Create(texture, {.border = {10, 10, 10, 10}});
    for (float multiplier : {1.0f, 2.0f}) {
        SCOPED_TRACE(multiplier);
        Scene s;
        s.Build([&](Object* canvas) {
            // The image is white so that its colour leaves the picture's own colours unchanged.
            Image* image = Box("Sliced", canvas, 0, 0, 200, 100, Color::White());
            image->sprite = sprite;
            image->type = Image::Type::Sliced;
            image->pixelsPerUnitMultiplier = multiplier;
        });
        // The multiplier divides the drawn border: 10 units at 1, 5 at 2. The samples lie two
        // pixels to either side of it, at x 8 and 12 or at x 3 and 7. On the far sides, 200 - 10 +
        // 2 = 192 and 100 - 10 + 2 = 92 must still be frame.
        const int border = int(10 / multiplier);
        EXPECT_PRED2(Near, s.Pixel(border - 2, 50), kRed);
        EXPECT_PRED2(Near, s.Pixel(border + 2, 50), kGreen);
        EXPECT_PRED2(Near, s.Pixel(100, 50), kGreen);
        EXPECT_PRED2(Near, s.Pixel(200 - border + 2, 50), kRed);
        EXPECT_PRED2(Near, s.Pixel(100, 100 - border + 2), kRed);
    }
}

TEST(Render, PreserveAspectFitsThePictureInsideTheRectangle) {
    auto sprite = Sprite::Create(Solid(40, 20, Color::White()));
    Scene s;
    s.Build([&](Object* canvas) {
        Image* image = Box("Wide", canvas, 0, 0, 100, 100, kRed);
        image->GetRectTransform()->pivot = {0.5f, 0.5f};
        image->GetRectTransform()->anchoredPosition = {100, 150};
        // The sprite is white, so the image's red is what shows. The 40 × 20 picture is scaled by
        // the smaller of 100 / 40 and 100 / 20, that is 2.5.
        image->sprite = sprite;
        image->preserveAspect = true;
    });
    // Drawn 100 × 50 about the centre (100, 150).
    EXPECT_PRED2(Near, s.Pixel(100, 150), kRed);
    // The picture covers y 125 to 174. 170 is just inside, while 180 and 120 are inside the
    // image's rectangle but in the empty strips above and below the picture.
    EXPECT_PRED2(Near, s.Pixel(100, 170), kRed);
    EXPECT_PRED2(Near, s.Pixel(100, 180), kBackground);
    EXPECT_PRED2(Near, s.Pixel(100, 120), kBackground);
}

TEST(Render, RawImageWithARepeatingTextureScrollsWithItsTextureRectangle) {
    // Left half red, right half green.
    auto texture = std::make_shared<Texture2D>(2, 1);
    texture->SetPixel(0, 0, kRed);
    texture->SetPixel(1, 0, kGreen);
    // With point sampling the two texels become two flat halves that meet at x 50, with no
    // gradient between them.
    texture->filterMode = engine::FilterMode::Point;
    texture->wrapMode = engine::TextureWrapMode::Repeat;
    Scene s;
    engine::RawImage* raw = nullptr;
    s.Build([&](Object* canvas) {
        raw = Rect("Raw", canvas, 0, 0, 100, 50)->AddComponent<engine::RawImage>();
        raw->texture = texture;
    });
    EXPECT_PRED2(Near, s.Pixel(25, 25), kRed);
    EXPECT_PRED2(Near, s.Pixel(75, 25), kGreen);
    // The rectangle now runs from u 0.5 to 1.5. The left half samples 0.5 to 1, which is green;
    // the right half samples 1 to 1.5, which Repeat wraps to 0 to 0.5, which is red. Without
    // wrapping the right half could not turn red.
    raw->uvRect = {0.5f, 0, 1, 1};
    s.Frame();
    EXPECT_PRED2(Near, s.Pixel(25, 25), kGreen);
    EXPECT_PRED2(Near, s.Pixel(75, 25), kRed);
}

TEST(Render, WorldSpritesAreDrawnBelowTheCanvasesInSortingOrder) {
    auto white = Sprite::Create(Solid(10, 10, Color::White()), {.pixelsPerUnit = 10});  // 1 × 1 world unit
    Scene s;
    s.Build([&](Object* canvas) {
        Object* cam = Object::Create("Main Camera");
        cam->tag = "MainCamera";
        // The camera stands back from the sprites, which stay at z 0, and so has them in front of
        // it.
        cam->GetTransform()->SetPosition({0, 0, -10});
        auto* camera = cam->AddComponent<engine::Camera>();
        camera->orthographicSize = 5;  // 10 units over 300 pixels: 30 pixels a unit
        // The same colour that the tests expect of empty pixels, so the last check holds with a
        // camera clearing the screen.
        camera->backgroundColor = kBackground;
        // Two overlapping sprites at the centre; the higher order is on top.
        Object* front = Object::Create("Front");
        auto* f = front->AddComponent<engine::SpriteRenderer>();
        f->sprite = white;
        f->color = kGreen;
        // Front is created before Back, so order of creation alone would put blue on top; the
        // sorting order has to reverse that.
        f->sortingOrder = 2;
        front->GetTransform()->SetLocalScale({2, 2, 1});
        Object* back = Object::Create("Back");
        auto* b = back->AddComponent<engine::SpriteRenderer>();
        b->sprite = white;
        b->color = kBlue;
        b->sortingOrder = 1;
        back->GetTransform()->SetPosition({1, 0, 0});
        back->GetTransform()->SetLocalScale({2, 2, 1});
        // The canvas covers the left part of the screen.
        Box("Panel", canvas, 0, 0, 90, 300, kRed);
    });
    // World x 0 is pixel 100. Scaled by 2, the front sprite covers x 70 to 129 and the back one, a
    // unit to the right, x 100 to 159; both cover y 120 to 179. The panel ends at x 89, so at x 85
    // it lies over the front sprite.
    EXPECT_PRED2(Near, s.Pixel(110, 150), kGreen);  // world (0.33, 0): both sprites, the front wins
    EXPECT_PRED2(Near, s.Pixel(145, 150), kBlue);   // world (1.5, 0): only the back one
    EXPECT_PRED2(Near, s.Pixel(85, 150), kRed);     // the canvas over the sprite
    EXPECT_PRED2(Near, s.Pixel(190, 20), kBackground);
}

TEST(Render, AMissingPictureIsLoggedOnceAndDrawsNothing) {
    engine::Assets::ClearCache();  // pictures are cached for the run: start as a new run
    Scene s;
    s.Build([&](Object* canvas) {
        // Two images ask for the same path, so a message written per request or per image would be
        // counted twice.
        for (int i = 0; i < 2; ++i) {
            Image* image = Box("Missing", canvas, 0, 100.0f * i, 100, 100, kRed);
            image->sprite = engine::Assets::GetSprite("no/such/picture");
        }
    });
    EXPECT_EQ(s.Harness().Log().Count("Picture no/such/picture is missing (not found); it is drawn as nothing"), 1u);
    // A missing picture still yields a sprite that carries the requested name. That sets it apart
    // from an image without a sprite, which is drawn as a plain rectangle in its colour.
    EXPECT_EQ(engine::Assets::GetSprite("no/such/picture")->name(), "no/such/picture");
    EXPECT_PRED2(Near, s.Pixel(50, 50), kBackground);
    EXPECT_PRED2(Near, s.Pixel(50, 150), kBackground);
}

TEST(Render, EmojiPicturesAreDrawnAtTheSizeOfTheirImage) {
    Scene s;
    s.Build([&](Object* canvas) {
        Image* small = Box("Small", canvas, 10, 10, 40, 40, Color::White());
        small->sprite = engine::Assets::Emoji("😀");
        Image* big = Box("Big", canvas, 20, 100, 160, 160, Color::White());
        big->sprite = engine::Assets::Emoji("😀");
    });
    // The frame is read once and the squares are counted in that copy.
    auto frame = s.Target().ReadPixels();
    // Counts the pixels in a square that are roughly yellow: strong red and green, little blue.
    // The loose bounds admit the shading of the face and leave out the background and dark
    // features.
    auto yellow = [&](int x0, int y0, int size) {
        int n = 0;
        for (int y = y0; y < y0 + size; ++y)
            for (int x = x0; x < x0 + size; ++x) {
                engine::Color32 p = frame.Value()->GetPixel32(x, y);
                n += p.r > 200 && p.g > 150 && p.b < 120;
            }
        return n;
    };
    // The face fills most of its square and nothing spills out of it.
    EXPECT_GT(yellow(10, 10, 40), 40 * 40 / 2);
    EXPECT_GT(yellow(20, 100, 160), 160 * 160 / 2);
    // This square starts at x 60, ten pixels right of the small picture's edge and below the big
    // one, so a face drawn too large would reach into it.
    EXPECT_EQ(yellow(60, 10, 40), 0);
}

TEST(Render, ATexturesCopyInTheRendererGoesWithTheTexture) {
    Scene s;
    engine::RawImage* raw = nullptr;
    s.Build([&](Object* canvas) {
        raw = Rect("Raw", canvas, 0, 0, 50, 50)->AddComponent<engine::RawImage>();
        raw->texture = Solid(4, 4, kRed);
    });
    // The scene draws a single texture, so one copy is the full count after the first frame.
    EXPECT_EQ(s.Target().CachedTextureCount(), 1u);
    // The image held the last reference to the red texture, so this assignment frees it. Its copy
    // must leave the renderer too: the count below would otherwise be 2.
    raw->texture = Solid(4, 4, kGreen);
    s.Frame();
    EXPECT_PRED2(Near, s.Pixel(25, 25), kGreen);
    EXPECT_EQ(s.Target().CachedTextureCount(), 1u);
    // Pixels written after the first draw show after Apply().
    raw->texture->Fill(engine::Color32::From(kBlue));
    s.Frame();
    EXPECT_PRED2(Near, s.Pixel(25, 25), kGreen);
    // Fill changed the texture's own pixels, but the renderer went on drawing its earlier copy.
    // Apply() is what makes the next frame take the new ones.
    raw->texture->Apply();
    s.Frame();
    EXPECT_PRED2(Near, s.Pixel(25, 25), kBlue);
}

TEST(Render, ATextureDrawnInAColourAndPlainShowsItsLatestPixelsEitherWay) {
    // The plain copy is made only when the texture is first drawn without a colour, and brought
    // up to date with pixels applied while it was drawn only in a colour.
    Scene s;
    engine::RawImage* raw = nullptr;
    s.Build([&](Object* canvas) {
        raw = Rect("Raw", canvas, 0, 0, 50, 50)->AddComponent<engine::RawImage>();
        // Drawn at its own size: a stretched one-colour texture would be drawn as a fill.
        raw->texture = Solid(50, 50, Color::White());
        raw->color = kGreen;
    });
    // One frame of a running sequence. The texture and the renderer's copies carry over from step
    // to step, so the order of the table matters.
    struct Step {
        Color pixels;  // applied before the frame (alpha 0: nothing written)
        Color colour;
        Color shown;
    };
    // A texture is multiplied by its colour channel by channel: white pixels in green show green,
    // and blue pixels in green give (0, 0, 0), the black of the second step.
    const Step steps[] = {
        {{0, 0, 0, 0}, kGreen, kGreen},
        {kBlue, kGreen, Color::Black()},       // applied while drawn only in a colour
        {{0, 0, 0, 0}, Color::White(), kBlue},  // the plain copy, made now, has them
        {Color::White(), kGreen, kGreen},
        {{0, 0, 0, 0}, Color::White(), Color::White()},  // the plain copy follows the new pixels
    };
    for (const Step& step : steps) {
        // Alpha 0 marks a step without new pixels. Fill and Apply() are then skipped, so that the
        // step tests the copies left by the earlier ones.
        if (step.pixels.a > 0) {
            raw->texture->Fill(engine::Color32::From(step.pixels));
            raw->texture->Apply();
        }
        raw->color = step.colour;
        s.Frame();
        EXPECT_PRED2(Near, s.Pixel(25, 25), step.shown);
    }
}

TEST(Render, TiledImagesRepeatThePictureAtItsOwnSize) {
    // 10 × 10 pixels: the left half red, the right half green; 100 pixels per unit make a tile of
    // 10 canvas units.
    auto texture = std::make_shared<Texture2D>(10, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) texture->SetPixel(x, y, x < 5 ? kRed : kGreen);
    texture->filterMode = engine::FilterMode::Point;
    Scene s;
    s.Build([&](Object* canvas) {
        // A width of 35 holds three whole tiles and the first half of a fourth, from x 30 to 34.
        // That half is red, so x 32 has to be red.
        Image* image = Box("Tiled", canvas, 0, 0, 35, 10, Color::White());
        image->sprite = Sprite::Create(texture);
        image->type = Image::Type::Tiled;
    });
    for (int x : {2, 12, 22, 32}) EXPECT_PRED2(Near, s.Pixel(x, 5), kRed) << x;
    for (int x : {7, 17, 27}) EXPECT_PRED2(Near, s.Pixel(x, 5), kGreen) << x;
    // If the fourth tile were drawn whole instead of being cut at 35, this pixel would be in its
    // green half.
    EXPECT_PRED2(Near, s.Pixel(37, 5), kBackground);
}

// The offscreen target writes opaque and blended fills into its surface itself; they must land on
// exactly the pixels SDL's software renderer fills (which the window's renderer uses), clipped the
// same way, with the same colours, and keep their order among SDL's own draws.
TEST(Render, OffscreenFillsCoverThePixelsOfSdlsOwnFills) {
    constexpr int kW = 64, kH = 48;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    // Draws into the surface above, so the surface must outlive it; the two are released in
    // reverse order at the end.
    SDL_Renderer* native = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(native, nullptr);
    {
        // This renderer works through native, so it lives in an inner block and is gone before
        // SDL_DestroyRenderer is called.
        engine::SdlRenderer sdl(native);
        engine::OffscreenTarget offscreen(kW, kH);
        // A rectangle from (x0, y0) to (x1, y1), which may have fractional edges or reach past the
        // target. An empty clip means the whole target.
        struct Fill {
            float x0, y0, x1, y1;
            Color color;
            std::optional<engine::PixelRect> clip;
            bool textured = false;  // a stretched picture of one colour, tinted
        };
        // The fills are drawn in this order over one another, so a wrong order shows as well as a
        // wrong pixel. The last one, for instance, blends over the red, the cyan and the tinted
        // fills already there.
        const Fill fills[] = {
            {0, 0, kW, kH, kBlue, std::nullopt},
            {0, 0, kW, kH, Color(0.1f, 0.2f, 0.9f, 0.85f), std::nullopt},           // a dimmed screen
            {3.7f, 2.2f, 9.9f, 40.5f, kRed, std::nullopt},                       // fractional edges
            {-5.5f, -3.0f, 4.4f, 6.6f, kGreen, std::nullopt},                     // off the bottom-left
            {60.2f, 44.8f, 80.0f, 60.0f, kGreen, std::nullopt},                   // off the top-right
            {10.0f, 10.0f, 10.3f, 10.2f, kRed, std::nullopt},                     // under a pixel
            {0, 0, kW, kH, Color(1, 1, 0, 1), engine::PixelRect{20, 5, 17, 30}},  // clipped
            {18.5f, 0, 25.5f, kH, Color(0, 1, 1, 0.5f), std::nullopt},            // blended
            {30.25f, 12.75f, 33.5f, 47.9f, kRed, engine::PixelRect{0, 20, kW, 10}},
            {40.6f, 3.3f, 47.1f, 45.2f, Color(0.5f, 1, 1, 1), std::nullopt, true},
            {2.5f, 30.5f, 61.7f, 47.0f, Color(1, 0.5f, 0.25f, 0.3f), engine::PixelRect{20, 0, 40, 45}},  // blended over several
        };
        // One colour throughout, so stretching does not change it and the tint decides the result:
        // red becomes 0.8 × 0.5 = 0.4, while green and blue keep 0.6 and 0.4.
        const auto picture = Solid(4, 4, Color(0.8f, 0.6f, 0.4f, 1));
        picture->Apply();
        // Both renderers get exactly the same calls. The cast gives the two list entries one
        // common pointer type.
        for (engine::SdlRenderer* r : {&sdl, static_cast<engine::SdlRenderer*>(&offscreen)}) {
            r->BeginFrame(Color(0.2f, 0.3f, 0.4f, 1));
            for (const Fill& f : fills) {
                // Set for each fill, also when it has no clip, or the clip of the fill before
                // would still apply.
                r->SetClip(f.clip);
                const engine::RenderVertex quad[4] = {{{f.x0, f.y0}, f.color, {0, 0}},
                                                      {{f.x0, f.y1}, f.color, {0, 1}},
                                                      {{f.x1, f.y1}, f.color, {1, 1}},
                                                      {{f.x1, f.y0}, f.color, {1, 0}}};
                // The corners go round the quad, and these two triangles share the diagonal from
                // corner 0 to corner 2, so together they cover the rectangle once.
                const int indices[6] = {0, 1, 2, 0, 2, 3};
                r->DrawGeometry(f.textured ? picture.get() : nullptr, quad, indices);
            }
            r->SetClip(std::nullopt);
            r->EndFrame();
        }
        auto expected = sdl.ReadPixels();
        auto got = offscreen.ReadPixels();
        ASSERT_TRUE(expected.Ok() && got.Ok());
        // Counts the pixels that are not exactly equal. No tolerance is given, so a single level
        // of difference in a blended colour fails the test.
        int differ = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) differ += !(expected.Value()->GetPixel32(x, y) == got.Value()->GetPixel32(x, y));
        EXPECT_EQ(differ, 0);
        // Two blank frames would be equal too. This pixel is inside the red fill (x 3.7 to 9.9, y
        // 2.2 to 40.5) and outside the fills drawn after it, so it proves that something was
        // drawn.
        EXPECT_EQ(got.Value()->GetPixel32(5, 20), engine::Color32::From(kRed));
    }
    SDL_DestroyRenderer(native);
    SDL_FreeSurface(surface);
}

// A picture drawn stretched or mirrored in frame after frame is kept so by the software renderer;
// what it draws from the kept copy must be exactly what SDL's own copy draws the first time.
TEST(Render, AKeptStretchDrawsThePixelsOfSdlsStretchedCopy) {
    constexpr int kW = 96, kH = 80;
    // A picture with every pixel different, some of them translucent.
    std::vector<engine::Color32> pixels;
    // The products stay within a byte: 16 × 15 = 240 and 12 × 19 = 228. Every third column is
    // translucent, with alpha from 90 in the lowest row to 210 in the highest; the others are
    // opaque.
    for (int y = 0; y < 13; ++y)
        for (int x = 0; x < 17; ++x)
            pixels.push_back({uint8_t(x * 15), uint8_t(y * 19), uint8_t((x * y * 7) % 256), uint8_t(x % 3 == 0 ? 90 + y * 10 : 255)});
    const auto picture = std::make_shared<Texture2D>(17, 13, std::move(pixels));
    picture->Apply();
    // The target rectangle and the part of the texture shown in it. uv0 belongs to the corner (x0,
    // y0) and uv1 to (x1, y1), so swapping their x values mirrors the picture and swapping their y
    // values turns it upside down.
    struct Case {
        const char* what;
        float x0, y0, x1, y1;
        engine::Vector2 uv0, uv1;
        Color color;
        std::optional<engine::PixelRect> clip;
    };
    // The cases "mirrored", "upside down, tinted" and "turned round, faded" are 17 × 13, the
    // picture's own size, so they flip without stretching. Others combine both, or add a clip or
    // the target's edge.
    const Case cases[] = {
        {"stretched", 5.5f, 4.2f, 70.3f, 61.9f, {0, 0}, {1, 1}, Color::White(), std::nullopt},
        {"shrunk", 10, 10, 18.6f, 15.2f, {0, 0}, {1, 1}, Color::White(), std::nullopt},
        {"tinted", 2, 3, 90, 77, {0, 0}, {1, 1}, Color(0.9f, 0.5f, 0.2f, 1), std::nullopt},
        {"faded", 2, 3, 90, 77, {0, 0}, {1, 1}, Color(1, 1, 1, 0.4f), std::nullopt},
        {"a part", 20, 5, 80, 75, {0.25f, 0.3f}, {0.75f, 0.9f}, Color::White(), std::nullopt},
        {"clipped", 2, 3, 90, 77, {0, 0}, {1, 1}, Color::White(), engine::PixelRect{10, 12, 40, 30}},
        {"partly off the target", -20, 30, 60, 120, {0, 0}, {1, 1}, Color::White(), std::nullopt},
        {"mirrored", 10.5f, 20.5f, 27.5f, 33.5f, {1, 0}, {0, 1}, Color::White(), std::nullopt},
        {"upside down, tinted", 40.25f, 8.75f, 57.25f, 21.75f, {0, 1}, {1, 0}, Color(0.9f, 0.5f, 0.2f, 1), std::nullopt},
        {"turned round, faded", 3, 50, 20, 63, {1, 1}, {0, 0}, Color(1, 1, 1, 0.4f), std::nullopt},
        {"a part mirrored", 30, 30, 39, 37, {0.75f, 0.3f}, {0.25f, 0.85f}, Color::White(), std::nullopt},
        {"mirrored and stretched", 5.5f, 4.2f, 70.3f, 61.9f, {1, 0}, {0, 1}, Color::White(), std::nullopt},
        {"mirrored, tinted, partly off the target", -20, 30, 60, 120, {0.8f, 0}, {0.1f, 1}, Color(0.3f, 0.9f, 0.6f, 0.7f),
         std::nullopt},
        {"mirrored, clipped", 2, 3, 90, 77, {1, 0}, {0, 1}, Color::White(), engine::PixelRect{10, 12, 40, 30}},
    };
    // Each case gets its own surface and renderer, so its first frame cannot profit from a copy
    // kept by an earlier case.
    for (const Case& c : cases) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr);
        SDL_Renderer* native = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(native, nullptr);
        {
            engine::SdlRenderer r(native);
            std::vector<std::shared_ptr<Texture2D>> frames;
            for (int frame = 0; frame < 3; ++frame) {
                // Clearing at the start of each frame gives the translucent pixels the same ground
                // to blend with. Without it the second frame would blend over the first and differ
                // for that reason alone.
                r.BeginFrame(Color(0.2f, 0.3f, 0.4f, 1));
                r.SetClip(c.clip);
                const engine::RenderVertex quad[4] = {{{c.x0, c.y0}, c.color, {c.uv0.x, c.uv0.y}},
                                                      {{c.x0, c.y1}, c.color, {c.uv0.x, c.uv1.y}},
                                                      {{c.x1, c.y1}, c.color, {c.uv1.x, c.uv1.y}},
                                                      {{c.x1, c.y0}, c.color, {c.uv1.x, c.uv0.y}}};
                const int indices[6] = {0, 1, 2, 0, 2, 3};
                r.DrawGeometry(picture.get(), quad, indices);
                r.SetClip(std::nullopt);
                r.EndFrame();
                auto read = r.ReadPixels();
                ASSERT_TRUE(read.Ok());
                frames.push_back(read.Value());
            }
            // Frame 0 is the reference, and both later frames are compared with it, not with each
            // other.
            for (int frame = 1; frame < 3; ++frame) {
                int differ = 0;
                for (int y = 0; y < kH; ++y)
                    for (int x = 0; x < kW; ++x) differ += !(frames[0]->GetPixel32(x, y) == frames[frame]->GetPixel32(x, y));
                EXPECT_EQ(differ, 0) << c.what << ", frame " << frame;
            }
            // Three frames without the picture would also be equal, so its centre must differ from
            // the clear colour. The centre is inside the target and the clip in every case: with
            // the clip it is (46, 40), and the clip reaches x 49 and y 41.
            const int cx = int((c.x0 + c.x1) / 2), cy = int((c.y0 + c.y1) / 2);
            EXPECT_FALSE(frames[0]->GetPixel32(cx, cy) == engine::Color32::From(Color(0.2f, 0.3f, 0.4f, 1))) << c.what << ": drawn";
        }
        SDL_DestroyRenderer(native);
        SDL_FreeSurface(surface);
    }
}

// The offscreen target blends translucent copies at their own size into its surface itself; every
// pixel must be what SDL's software renderer blends, over a translucent target as well as an
// opaque one, for every alpha, cut by the target and the clip, and for the copies it keeps
// (tinted, stretched, mirrored).
TEST(Render, OffscreenCopiesBlendThePixelsOfSdlsOwnCopies) {
    constexpr int kW = 80, kH = 64;
    // A picture with every alpha once (16 × 16), its colours all different.
    std::vector<engine::Color32> pixels;
    // Alpha is y × 16 + x, which runs from 0 to 255 with no value repeated. The green channel
    // stays in range too, as 255 - 15 × 13 = 60.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            pixels.push_back({uint8_t(x * 17), uint8_t(255 - y * 13), uint8_t((x * 31 + y * 57) % 256), uint8_t(y * 16 + x)});
    const auto picture = std::make_shared<Texture2D>(16, 16, std::move(pixels));
    picture->Apply();
    // What lies below: colours and alphas that vary from pixel to pixel.
    std::vector<engine::Color32> below;
    // Every fourth column is opaque and the others have alphas from 40 to 239, so the copies on
    // top meet many pairs of alphas above and below.
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            below.push_back({uint8_t(x * 3), uint8_t(y * 4), uint8_t((x * y) % 256), uint8_t(x % 4 == 0 ? 255 : 40 + (x * 7 + y * 3) % 200)});
    const auto backdrop = std::make_shared<Texture2D>(kW, kH, std::move(below));
    backdrop->Apply();
    // The texture is a plain pointer: picture and backdrop own the textures and live until the end
    // of the test.
    struct Copy {
        const char* what;
        float x0, y0, x1, y1;
        engine::Vector2 uv0, uv1;
        Color color;
        std::optional<engine::PixelRect> clip;
        const Texture2D* texture;
    };
    // The backdrop comes first and covers the target, so the others blend over its varying pixels.
    // "Own size" spans 18.5 - 2.5 = 16 pixels, and "a part" shows half the texture across 8
    // pixels, also unscaled; "stretched" is 47 × 27.
    const Copy copies[] = {
        {"the backdrop", 0, 0, kW, kH, {0, 0}, {1, 1}, Color::White(), std::nullopt, backdrop.get()},
        {"own size", 2.5f, 3.25f, 18.5f, 19.25f, {0, 0}, {1, 1}, Color::White(), std::nullopt, picture.get()},
        {"over itself", 9, 10, 25, 26, {0, 0}, {1, 1}, Color::White(), std::nullopt, picture.get()},
        {"off the bottom-left", -7, -5, 9, 11, {0, 0}, {1, 1}, Color::White(), std::nullopt, picture.get()},
        {"off the top-right", 70, 55, 86, 71, {0, 0}, {1, 1}, Color::White(), std::nullopt, picture.get()},
        {"clipped", 30, 30, 46, 46, {0, 0}, {1, 1}, Color::White(), engine::PixelRect{33, 28, 9, 12}, picture.get()},
        {"a part", 50, 4, 58, 12, {0.25f, 0.25f}, {0.75f, 0.75f}, Color::White(), std::nullopt, picture.get()},
        {"tinted", 28, 2, 44, 18, {0, 0}, {1, 1}, Color(0.7f, 0.4f, 1, 1), std::nullopt, picture.get()},
        {"faded", 46, 20, 62, 36, {0, 0}, {1, 1}, Color(1, 1, 1, 0.6f), std::nullopt, picture.get()},
        {"mirrored", 4, 40, 20, 56, {1, 0}, {0, 1}, Color::White(), std::nullopt, picture.get()},
        {"stretched", 20, 36, 67, 63, {0, 0}, {1, 1}, Color::White(), std::nullopt, picture.get()},
    };
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* native = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(native, nullptr);
    {
        // One pair of renderers serves both clear colours and all their frames, so copies kept
        // during the first colour are still there for the second.
        engine::SdlRenderer sdl(native);
        engine::OffscreenTarget offscreen(kW, kH);
        // The first clear colour is opaque and the second half transparent, so the ground under
        // the backdrop is tested both ways.
        for (const Color clear : {Color(0.2f, 0.3f, 0.4f, 1), Color(0.6f, 0.1f, 0.3f, 0.5f)})
            for (int frame = 0; frame < 3; ++frame) {  // the kept copies are drawn from the second frame on
                for (engine::SdlRenderer* r : {&sdl, static_cast<engine::SdlRenderer*>(&offscreen)}) {
                    r->BeginFrame(clear);
                    for (const Copy& c : copies) {
                        r->SetClip(c.clip);
                        const engine::RenderVertex quad[4] = {{{c.x0, c.y0}, c.color, {c.uv0.x, c.uv0.y}},
                                                              {{c.x0, c.y1}, c.color, {c.uv0.x, c.uv1.y}},
                                                              {{c.x1, c.y1}, c.color, {c.uv1.x, c.uv1.y}},
                                                              {{c.x1, c.y0}, c.color, {c.uv1.x, c.uv0.y}}};
                        const int indices[6] = {0, 1, 2, 0, 2, 3};
                        r->DrawGeometry(c.texture, quad, indices);
                    }
                    r->SetClip(std::nullopt);
                    r->EndFrame();
                }
                // Both targets are read after each frame. A difference is thus reported with the
                // frame it first appears in, which tells a first draw from one that uses kept
                // copies.
                auto expected = sdl.ReadPixels();
                auto got = offscreen.ReadPixels();
                ASSERT_TRUE(expected.Ok() && got.Ok());
                int differ = 0;
                for (int y = 0; y < kH; ++y)
                    for (int x = 0; x < kW; ++x) differ += !(expected.Value()->GetPixel32(x, y) == got.Value()->GetPixel32(x, y));
                EXPECT_EQ(differ, 0) << "clear alpha " << clear.a << ", frame " << frame;
            }
    }
    // Comes after the inner block has ended: sdl draws through native, and native draws into the
    // surface, so they go in that order.
    SDL_DestroyRenderer(native);
    SDL_FreeSurface(surface);
}
