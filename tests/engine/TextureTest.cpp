/*
 * Builds small bitmaps, encodes, decodes and captures them, and compares the results with pixel
 * values worked out by hand. The bitmap tests start from Pattern, whose colours depend on the
 * position, so a swapped axis or a flipped row gives a wrong pixel. PNG data goes round through
 * memory and through a file, while SVG data is rasterised at a chosen size. The asset tests cover
 * how names map to files and which are refused; the capture tests step frames until a Snapshot
 * component has stored the screen.
 */
#include "RenderTestSupport.h"

#include "engine/core/Task.h"
#include "engine/render/Assets.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "tests/platform/TestSupport.h"

#include "engine/sdl/SdlImageCodec.h"
#include <filesystem>
#include <fstream>
#include <iterator>

using namespace rendertest;
using engine::Color32;
using engine::Texture2D;

namespace {
// Red follows x and green follows y, so neighbours differ in both directions. Pixel (4, 2) is 4 *
// 40 = 160, 2 * 60 = 120, 4 + 2 = 6 and 255 - 8 = 247. The casts wrap above 255, which red reaches
// at x = 7 and green at y = 5, so the largest bitmap here, 7 by 5, stays just below that.
std::shared_ptr<Texture2D> Pattern(int w, int h) {
    auto t = std::make_shared<Texture2D>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t->SetPixel32(x, y, {uint8_t(x * 40), uint8_t(y * 60), uint8_t(x + y), uint8_t(255 - x * y)});
    return t;
}
} // namespace

TEST(Texture2D, PixelsRoundTripWithRowZeroAtTheBottom) {
    auto t = Pattern(5, 3);
    EXPECT_EQ(t->GetPixel32(4, 2), (Color32{160, 120, 6, 247}));
    t->SetPixel(1, 2, Color(1, 0, 0, 0.5f));
    // An alpha of 0.5 is 127.5 on the byte scale and has to round up to 128.
    EXPECT_EQ(t->GetPixel32(1, 2), (Color32{255, 0, 0, 128}));
    // GetPixels lists the bottom row first.
    std::vector<Color> all = t->GetPixels();
    ASSERT_EQ(all.size(), 15u);
    // Rows follow one another without gaps: pixel (1, 2) of a bitmap 5 wide is element 2 * 5 + 1 =
    // 11.
    EXPECT_EQ(Color32::From(all[2 * 5 + 1]), (Color32{255, 0, 0, 128}));
    all[0] = Color::Green();
    t->SetPixels(all);
    EXPECT_EQ(t->GetPixel32(0, 0), (Color32{0, 255, 0, 255}));
    // Writes outside are ignored.
    t->SetPixel(9, 9, Color::Red());
    EXPECT_EQ(t->GetPixels32().size(), 15u);
}

// A new texture clamps: x = -3 reads column 0 and y = 5 reads row 1, the nearest edges. The mode
// is looked up on reading, so changing the field acts at once on pixels already stored.
TEST(Texture2D, ReadsOutsideTheBitmapFollowTheWrapMode) {
    auto t = Pattern(4, 2);
    EXPECT_EQ(t->GetPixel32(-3, 5), t->GetPixel32(0, 1));
    EXPECT_EQ(t->GetPixel32(7, 0), t->GetPixel32(3, 0));
    t->wrapMode = engine::TextureWrapMode::Repeat;
    // Repeat needs a remainder that is never negative: -3 in a width of 4 becomes column 1, where
    // the plain C++ % would give -3. Row 5 in a height of 2 becomes row 1.
    EXPECT_EQ(t->GetPixel32(-3, 5), t->GetPixel32(1, 1));
    EXPECT_EQ(t->GetPixel32(7, 0), t->GetPixel32(3, 0));
    EXPECT_EQ(t->GetPixel32(4, 2), t->GetPixel32(0, 0));
}

// The source pixel (0, 0) is {0, 0, 0, 255}, so writing {1, 2, 3, 4} into the copy would show in
// both if they shared storage. The ids must differ as well, since the two are separate textures.
TEST(Texture2D, ACopyHasItsOwnPixels) {
    auto t = Pattern(3, 3);
    auto copy = t->Copy();
    copy->SetPixel32(0, 0, {1, 2, 3, 4});
    EXPECT_NE(t->GetPixel32(0, 0), copy->GetPixel32(0, 0));
    EXPECT_NE(t->Id(), copy->Id());
}

// Unequal sides and alphas between 231 and 255 make the comparison sensitive to swapped sizes,
// flipped rows and lost transparency.
TEST(Texture2D, PngEncodingRoundTripsEveryPixel) {
    testsupport::TempFolder folder;
    auto t = Pattern(7, 5);
    auto png = t->EncodeToPNG();
    ASSERT_TRUE(png.Ok()) << png.ErrorText();
    // Only the first four bytes of the PNG signature are compared; decoding below covers the rest.
    EXPECT_EQ(std::vector<uint8_t>(png.Value().begin(), png.Value().begin() + 4), (std::vector<uint8_t>{0x89, 'P', 'N', 'G'}));
    auto decoded = Texture2D::LoadFromMemory(png.Value());
    ASSERT_TRUE(decoded.Ok()) << decoded.ErrorText();
    EXPECT_EQ(decoded.Value()->GetPixels32(), t->GetPixels32());

    const auto path = folder / "picture.png";
    ASSERT_TRUE(t->SaveToPNG(path).Ok());
    auto loaded = Texture2D::LoadFromFile(path);
    ASSERT_TRUE(loaded.Ok()) << loaded.ErrorText();
    EXPECT_EQ(loaded.Value()->width(), 7);
    EXPECT_EQ(loaded.Value()->GetPixels32(), t->GetPixels32());
}

TEST(Texture2D, MissingOrDamagedFilesAreFailures) {
    testsupport::TempFolder folder;
    EXPECT_FALSE(Texture2D::LoadFromFile(folder / "none.png").Ok());
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // next line reads it.
    std::ofstream(folder / "bad.png") << "not a picture";
    EXPECT_FALSE(Texture2D::LoadFromFile(folder / "bad.png").Ok());
}

TEST(Texture2D, SvgPicturesAreRasterisedAtTheRequestedSize) {
    const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10"><rect width="20" height="10" fill="#ff0000"/></svg>)";
    // The span only points into svg, so the string has to stay alive and unchanged through both
    // loads.
    std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(svg.data()), svg.size());
    auto own = Texture2D::LoadFromMemory(bytes, true);
    ASSERT_TRUE(own.Ok()) << own.ErrorText();
    EXPECT_EQ(own.Value()->width(), 20);
    EXPECT_EQ(own.Value()->height(), 10);
    // With only a width given, the height follows the picture's own proportions: 80 * 10 / 20 =
    // 40. Pixel (40, 20) further down lies in the middle of that larger raster.
    auto wide = Texture2D::LoadFromMemory(bytes, true, {.width = 80});
    ASSERT_TRUE(wide.Ok());
    EXPECT_EQ(wide.Value()->width(), 80);
    EXPECT_EQ(wide.Value()->height(), 40);
    EXPECT_EQ(wide.Value()->GetPixel32(40, 20), (Color32{255, 0, 0, 255}));
}

// The defaults are a centred pivot and 100 pixels per unit, so 300 by 200 pixels measure 3 by 2
// world units. Pivots are fractions of the rectangle, not pixels.
TEST(Sprite, APictureMadeAtRunTimeCoversTheWholeBitmap) {
    auto t = std::make_shared<Texture2D>(300, 200);
    auto centred = engine::Sprite::Create(t);
    EXPECT_EQ(centred->rect(), (engine::Rect{0, 0, 300, 200}));
    EXPECT_EQ(centred->pivot(), (engine::Vector2{0.5f, 0.5f}));
    EXPECT_EQ(centred->pixelsPerUnit(), 100);
    EXPECT_EQ(centred->WorldSize(), (engine::Vector2{3, 2}));
    auto lowerLeft = engine::Sprite::Create(t, {.pivot = {0, 0}});
    EXPECT_EQ(lowerLeft->pivot(), (engine::Vector2{0, 0}));
}

// The stem lists the code points in lower-case hex, joined by dashes. It is worked out before the
// harness exists, so it needs no running engine; loading the picture comes after.
TEST(Assets, EmojiPicturesComeFromTheTwemojiSet) {
    EXPECT_EQ(engine::Assets::EmojiFileStem("😀"), "1f600");
    EXPECT_EQ(engine::Assets::EmojiFileStem("❤️"), "2764");                       // the selector is dropped
    EXPECT_EQ(engine::Assets::EmojiFileStem("👨‍🍳"), "1f468-200d-1f373");          // joined sequences keep it
    engine::testing::Harness h;
    auto smile = engine::Assets::Emoji("😀");
    ASSERT_FALSE(smile->IsMissing());
    EXPECT_EQ(smile->name(), "😀");
    EXPECT_TRUE(smile->IsVector());
    // The first draw rasterises it at the drawn size itself; other sizes after it share steps.
    auto first = smile->TextureForPixelSize(200, 200);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->width(), 200);
    EXPECT_EQ(first, smile->TextureForPixelSize(200, 200));
    auto big = smile->TextureForPixelSize(250, 250);
    ASSERT_TRUE(big);
    EXPECT_NE(big, first);
    // A later size may be rounded up to a shared step, but to no more than half as much again: 250
    // * 1.5 = 375. The request for 240 then gets the same raster as 250.
    EXPECT_GE(big->width(), 250);
    EXPECT_LE(big->width(), 375);
    EXPECT_EQ(big, smile->TextureForPixelSize(240, 240));
    // Its own size is known without a raster; texture() makes that raster when asked.
    EXPECT_EQ(smile->rect(), (engine::Rect{0, 0, 36, 36}));
    ASSERT_TRUE(smile->texture());
    EXPECT_EQ(smile->texture()->width(), 36);
    EXPECT_TRUE(engine::Assets::Emoji("not an emoji at all")->IsMissing());
}

// SvgOwnSize must agree with what DecodeSvg produces when passed 0 for both sides, or a layout
// based on the first would not fit the second.
TEST(Assets, AnSvgsOwnSizeIsTheSizeTheDecoderGivesIt) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(engine::Assets::AssetFolder()))
        if (entry.path().extension() == ".svg") files.push_back(entry.path());
    for (const char* stem : {"1f600", "2764", "1f468-200d-1f373"}) files.push_back(engine::Assets::EmojiFolder() / (std::string(stem) + ".svg"));
    // Three emoji files are added by hand, so more than three proves that the search of the asset
    // folder found at least one SVG.
    ASSERT_GT(files.size(), 3u);
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        // The extra parentheses round the first iterator keep this from being parsed as a function
        // declaration.
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto size = engine::SdlImageCodec::SvgOwnSize(bytes);
        auto decoded = engine::SdlImageCodec::DecodeSvg(bytes, 0, 0);
        ASSERT_TRUE(size) << file;
        ASSERT_TRUE(decoded) << file;
        EXPECT_EQ(size.Value(), (std::pair<int, int>{decoded.Value().width, decoded.Value().height})) << file;
    }
    // Sizes in other forms are left to the decoder.
    for (const char* text : {"<svg width=\"50%\" height=\"2em\"/>", "<svg/>", "<svg viewBox=\"0 0 -4 4\"/>", "no picture"}) {
        std::string_view v(text);
        EXPECT_FALSE(engine::SdlImageCodec::SvgOwnSize({reinterpret_cast<const uint8_t*>(v.data()), v.size()})) << text;
    }
    // Single quotes, a px suffix and spaces round the equals sign are all accepted, and width and
    // height win over the 4 by 3 viewBox.
    std::string_view quoted = "<svg xmlns='x' width='40px' height = '30' viewBox='0 0 4 3'>";
    auto q = engine::SdlImageCodec::SvgOwnSize({reinterpret_cast<const uint8_t*>(quoted.data()), quoted.size()});
    ASSERT_TRUE(q);
    EXPECT_EQ(q.Value(), (std::pair<int, int>{40, 30}));
}

TEST(Assets, NamesThatCouldLeaveTheAssetFolderAreRefused) {
    // The refused names cover an empty name, absolute paths, parent steps, backslashes, a colon,
    // an empty segment and a dot segment. Subfolders and accented letters remain allowed.
    for (const char* bad : {"", "/etc/passwd", "../secret", "a/../../b", "a\\b", "c:x", "a//b", "./a"}) EXPECT_FALSE(engine::Assets::IsValidName(bad)) << bad;
    for (const char* good : {"mood_happy", "avatar/hair_01", "Alegría"}) EXPECT_TRUE(engine::Assets::IsValidName(good)) << good;
    engine::testing::Harness h;
    engine::Assets::ClearCache();  // pictures are cached for the run: start as a new run
    auto refused = engine::Assets::GetSprite("../../etc/passwd");
    EXPECT_TRUE(refused->IsMissing());
    EXPECT_TRUE(h.Log().Contains("Picture name refused: it is not a plain asset name"));
}

namespace {
// Takes a picture of the screen at the end of its first frame, as the avatar screen does.
class Snapshot : public engine::Component {
public:
    // Has to be set before Start runs, because the task reads it when it saves.
    std::filesystem::path file;
    std::shared_ptr<Texture2D> picture;
    bool saved = false;

protected:
    void Start() override { StartTask(Take()); }

private:
    engine::Task Take() {
        co_await engine::WaitForEndOfFrame();
        auto shot = engine::ScreenCapture::CaptureScreenshotAsTexture();
        // A failed capture leaves picture null, so the waiting test runs into its limit instead of
        // reading a bad texture.
        if (shot) picture = shot.Value();
        // No wait separates the two captures, so once a test sees picture set, saved already holds
        // its final value and both show the same frame.
        saved = engine::ScreenCapture::CaptureScreenshot(file).Ok();
    }
};
} // namespace

TEST(ScreenCapture, CapturesTheDrawnFrameAtTheScreensSize) {
    testsupport::TempFolder folder;
    Scene s;
    Snapshot* snapshot = nullptr;
    s.Build([&](Object* canvas) {
        Box("Red", canvas, 0, 0, 100, 100, Color::Red());
        snapshot = canvas->AddComponent<Snapshot>();
        snapshot->file = folder / "userImage.png";
    });
    ASSERT_TRUE(s.Harness().RunUntil([&] { return snapshot->picture != nullptr; }, 5));
    const auto& p = snapshot->picture;
    EXPECT_EQ(p->width(), kWidth);
    EXPECT_EQ(p->height(), kHeight);
    // The red box covers 0 to 100 on both axes, so (50, 50) is inside it and (150, 250) is
    // outside, on the background.
    EXPECT_EQ(p->GetPixel32(50, 50), (Color32{255, 0, 0, 255}));  // from the lower-left corner
    EXPECT_EQ(p->GetPixel32(150, 250), Color32::From(kBackground));
    ASSERT_TRUE(snapshot->saved);
    auto file = Texture2D::LoadFromFile(folder / "userImage.png");
    ASSERT_TRUE(file.Ok());
    EXPECT_EQ(file.Value()->GetPixels32(), p->GetPixels32());
}

// A bare harness has no renderer, so the capture must return a failure and log it exactly once.
TEST(ScreenCapture, FailsAndSaysSoWhenNothingDrawsTheScreen) {
    engine::testing::Harness h;
    auto shot = engine::ScreenCapture::CaptureScreenshotAsTexture();
    EXPECT_FALSE(shot.Ok());
    EXPECT_EQ(h.Log().Count("Screen capture failed: nothing draws the screen"), 1u);
}
