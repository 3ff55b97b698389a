// The avatar's snapshot: the screen as drawn, shown full-screen and stored as userImage.png.
#include "avatar/AvatarStorageSystem.h"
#include "engine/core/Background.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Screen.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/sdl/OffscreenTarget.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/system/AppFolders.h"
#include "tests/core/LocalDataFixture.h"

#include <sys/stat.h>

#include <fstream>

namespace halden::testing {
namespace {

using engine::Color;
using engine::Color32;

// Each test builds a small offscreen screen with known pixels, takes a snapshot through the
// storage component, then compares the written file, the picture on screen and the status text.
// Open comes first: it loads the scene and fills the pointers that Take and the checks use, and a
// second Open points them at a new scene. Take returns once storing has ended, so the checks after
// it see the finished result, whether the write worked or failed.
class Snapshot : public LocalDataFixture {
protected:
    void Open(int width, int height) {
        engine::Screen::SetSize(width, height);
        engine::RenderSystem::Get()->UseOffscreen();
        // Black makes every pixel outside the square read exactly {0, 0, 0, 255}.
        engine::RenderSystem::Get()->clearColor = Color::Black();
        platform::AppFolders::SetInstance(platform::AppFolders({.dataDir = folder / "data"}));
        harness.Load([&](engine::Scene&) {
            engine::Object* canvas = engine::Object::CreateUI("Canvas");
            canvas->AddComponent<engine::Canvas>();
            // A red square at the lower-left corner, the rest black: a picture whose pixels we know.
            engine::Object* red = engine::Object::CreateUI("Red", canvas);
            auto* rt = red->GetRectTransform();
            // With both anchors and the pivot in the corner, sizeDelta is the size itself: the
            // square covers x 0 to 39 and y 0 to 29, so (39, 29) is its last pixel and (41, 5)
            // lies outside.
            rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
            rt->sizeDelta = {40, 30};
            red->AddComponent<engine::Image>()->color = Color::Red();
            engine::Object* shown = engine::Object::CreateUI("Shown", canvas);
            image = shown->AddComponent<engine::Image>();
            // It starts hidden, so finding it active later proves that the snapshot turned it on.
            shown->SetActive(false);
            engine::Object* t = engine::Object::CreateUI("State", canvas);
            state = t->AddComponent<engine::Text>();
            t->SetActive(false);
            storage = canvas->AddComponent<AvatarStorageSystem>();
            storage->imageShow = image;
            storage->textState = state;
            marker = red;
        });
        harness.Step();
    }
    void Take() {
        storage->TakeScreenShot();
        // Storing goes on after TakeScreenShot returns, so frames are pumped until it ends.
        // ASSERT_TRUE needs a function returning void, and on a timeout it leaves Take alone, not
        // the calling test.
        ASSERT_TRUE(PumpUntil([&] { return !storage->IsStoring(); })) << "the snapshot never finished";
    }

    engine::Image* image = nullptr;
    engine::Text* state = nullptr;
    engine::Object* marker = nullptr;
    AvatarStorageSystem* storage = nullptr;
};

TEST_F(Snapshot, StoresTheScreenAsAPngOfItsSizeAndShowsItFullScreen) {
    Open(216, 384);
    Take();
    EXPECT_EQ(state->text, "Foto guardada en tu teléfono.");
    const auto path = AvatarStorageSystem::pathImage();
    EXPECT_EQ(path, folder / "data" / "userImage.png");
    auto file = engine::Texture2D::LoadFromFile(path);
    // Stops here on a failed load, because the lines below read Value().
    ASSERT_TRUE(file.Ok()) << file.ErrorText();
    EXPECT_EQ(file.Value()->width(), 216);
    EXPECT_EQ(file.Value()->height(), 384);
    EXPECT_EQ(file.Value()->GetPixel32(5, 5), (Color32{255, 0, 0, 255})) << "from the lower-left corner";
    EXPECT_EQ(file.Value()->GetPixel32(39, 29), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(file.Value()->GetPixel32(41, 5), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(file.Value()->GetPixel32(200, 370), (Color32{0, 0, 0, 255}));
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // The mask drops the file-type bits of st_mode; 0600 is read and write for the owner and
    // nothing for the others.
    EXPECT_EQ(st.st_mode & 0777, 0600u) << "the student's picture is private";
    // The unfinished file's name must be gone once the picture is in place.
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".part"));

    EXPECT_TRUE(image->GetObject()->ActiveSelf());
    ASSERT_NE(image->sprite, nullptr);
    // PNG loses nothing, so the picture on screen and the one read back must agree in every pixel.
    EXPECT_EQ(image->sprite->texture()->GetPixels32(), file.Value()->GetPixels32());
    const engine::RectTransform* rt = image->GetRectTransform();
    // The size stays in screen pixels and the scale does the enlarging: 216 × 5 = 1080 and 384 × 5
    // = 1920.
    EXPECT_EQ(rt->sizeDelta, (engine::Vector2{216, 384}));
    EXPECT_EQ(rt->localScale().x, 5.0f) << "1080 / 216";
    EXPECT_TRUE(harness.Log().Contains((folder / "data").string()));
}

TEST_F(Snapshot, TheDisplayScaleIsTheReferenceWidthOverTheScreenWidth) {
    // 1080 / 1080 = 1 and 1080 / 720 = 1.5 are both exact in floats, so plain equality works
    // below.
    const struct {
        int width, height;
        float scale;
    } cases[] = {{1080, 1920, 1.0f}, {720, 1280, 1.5f}};
    for (const auto& c : cases) {
        Open(c.width, c.height);
        Take();
        EXPECT_EQ(image->GetRectTransform()->localScale().x, c.scale) << c.width;
        EXPECT_EQ(image->GetRectTransform()->localScale().y, c.scale) << c.width;
    }
}

TEST_F(Snapshot, TwoSnapshotsLeaveOneFileHoldingTheSecond) {
    Open(216, 384);
    Take();
    // Left on, the full-screen first picture would cover the square and the second snapshot would
    // be red again.
    image->GetObject()->SetActive(false);  // the student closed the first one
    marker->GetComponent<engine::Image>()->color = Color::Green();
    // Draws a frame with the square green and the old picture hidden before the next snapshot.
    harness.Step();
    Take();
    auto file = engine::Texture2D::LoadFromFile(AvatarStorageSystem::pathImage());
    ASSERT_TRUE(file.Ok());
    EXPECT_EQ(file.Value()->GetPixel32(5, 5), (Color32{0, 255, 0, 255}));
    int files = 0;
    // Counting by prefix also catches a leftover such as userImage.png.part, not just a second
    // finished picture.
    for (const auto& entry : std::filesystem::directory_iterator(folder / "data"))
        if (entry.path().filename().string().starts_with("userImage")) ++files;
    EXPECT_EQ(files, 1);
}

TEST_F(Snapshot, AFailedWriteSaysSoKeepsThePictureOnScreenAndTheOldFile) {
    Open(216, 384);
    Take();
    // The picture's place taken by a folder with something in it: the rename cannot replace it.
    const auto path = AvatarStorageSystem::pathImage();
    // The first snapshot's file has to go first, since a folder cannot be created where a file of
    // that name stands.
    std::filesystem::remove(path);
    std::filesystem::create_directories(path / "inside");
    // The successful snapshot has already logged the folder, so without this the loop below would
    // find that older line.
    harness.Log().Clear();
    Take();
    EXPECT_EQ(state->text, "No pudimos guardar la foto. Inténtalo de nuevo.");
    EXPECT_TRUE(image->GetObject()->ActiveSelf()) << "the snapshot stays on screen";
    for (const std::string& line : harness.Log().Messages()) EXPECT_NE(line, (folder / "data").string()) << "no line names the folder";
    EXPECT_TRUE(std::filesystem::is_directory(path / "inside"));
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".part"));
}

} // namespace
} // namespace halden::testing
