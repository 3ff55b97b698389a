/*
 * Builds the ball-catching demo with its square, disc and catch sound computed in memory. The
 * paddle, with a trigger area as its child, and the canvas come first, then the controller, which
 * receives the ball's picture, the score text and the sound. The link from the catch area back to
 * the controller is made last, when both exist.
 */
#include "app/demos/PhysicsDemoScene.h"

#include "app/Theme.h"
#include "app/demos/DemoCatcher.h"
#include "app/demos/DemoPaddle.h"
#include "app/demos/PhysicsDemoController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Text.h"
#include "platform/content/Content.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace halden {

using namespace engine;
using platform::Content;

namespace {

// A white picture one world unit across: a square, or a disc with a soft edge.
std::shared_ptr<Sprite> UnitPicture(bool round) {
    const int size = 64;
    auto texture = std::make_shared<Texture2D>(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float alpha = 1;
            if (round) {
                // Distance from the pixel's centre to the disc's centre at (32, 32). Alpha falls
                // from 1 to 0 over the last pixel of the radius: pixel (63, 32) lies 31.5 away and
                // gets about 0.5, while a corner, 44.5 away, is clamped to 0.
                float d = std::hypot(x + 0.5f - size / 2.0f, y + 0.5f - size / 2.0f);
                alpha = std::clamp(size / 2.0f - d, 0.0f, 1.0f);
            }
            texture->SetPixel(x, y, Color::White().WithAlpha(alpha));
        }
    texture->Apply();
    // 64 pixels at 64 pixels per unit make one unit, so an object's scale is its size in world
    // units.
    return Sprite::Create(texture, {.pixelsPerUnit = float(size), .name = round ? "disc" : "square"});
}

// The catch sound: a short bright blip that fades out, as a 16-bit mono WAV.
std::vector<std::uint8_t> CatchSoundWav() {
    const int rate = 22050, frames = rate / 12;
    std::vector<std::uint8_t> out;
    // Writes the low bytes first, as WAV needs: 22050 is 0x5622 and goes out as 22 56.
    auto put = [&](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
    };
    auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
    tag("RIFF");
    // The RIFF size counts what follows it: 36 header bytes and the samples. With 22050 / 12 =
    // 1837 frames of 2 bytes that is 36 + 3674 = 3710.
    put(36 + frames * 2, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(1, 2);
    put(1, 2);
    put(rate, 4);
    put(rate * 2, 4);
    put(2, 2);
    put(16, 2);
    tag("data");
    put(frames * 2, 4);
    for (int i = 0; i < frames; ++i) {
        float t = float(i) / rate;
        float fade = 1 - float(i) / frames;
        // The phase (660 + 900t)t gives a pitch of 660 + 1800t, rising from 660 Hz to about 810 Hz
        // in a twelfth of a second. The squared fade brings the volume down to nearly zero, and
        // the peak of 9000 stays well inside 16 bits.
        put(uint16_t(int16_t(9000 * fade * fade * std::sin(2 * kPi * (660 + 900 * t) * t))), 2);
    }
    return out;
}

Text* AddText(Object* canvas, const char* name, const std::string& content, int size, Color color, float fromTop) {
    Object* o = Object::CreateUI(name, canvas);
    RectTransform* rt = o->GetRectTransform();
    rt->anchorMin = {0, 1};
    rt->anchorMax = {1, 1};
    rt->pivot = {0.5f, 1};
    rt->anchoredPosition = {0, -fromTop};
    // The anchors span the canvas's top edge, so the negative width is taken off the canvas's
    // width: one margin at each side.
    rt->sizeDelta = {-2 * theme::margin, size * 1.6f};
    auto* text = o->AddComponent<Text>();
    text->text = content;
    text->fontSize = size;
    text->color = color;
    text->alignment = TextAnchor::MiddleCenter;
    text->raycastTarget = false;
    return text;
}

} // namespace

void BuildPhysicsDemoScene(Scene&) {
    auto square = UnitPicture(false);
    auto disc = UnitPicture(true);

    Object* cameraObject = Object::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->GetTransform()->SetPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->orthographicSize = 5;
    camera->backgroundColor = theme::background;

    // The paddle: a kinematic body with a solid outline, and a catch area on its top.
    Object* paddle = Object::Create("Paddle");
    paddle->GetTransform()->SetPosition({0, -3.4f, 0});
    paddle->GetTransform()->SetLocalScale({2.4f, 0.35f, 1});
    auto* paddleLook = paddle->AddComponent<SpriteRenderer>();
    paddleLook->sprite = square;
    paddleLook->color = theme::primary;
    paddle->AddComponent<BoxCollider2D>();
    auto* paddleBody = paddle->AddComponent<Rigidbody2D>();
    paddleBody->bodyType = RigidbodyType2D::Kinematic;
    paddle->AddComponent<DemoPaddle>();

    Object* catchArea = Object::Create("Catch Area", paddle);
    // The paddle's scale applies here: the box is 0.8 × 0.35 = 0.28 high and centred 0.9 × 0.35 =
    // 0.315 up, so it starts at 0.175, the paddle's top edge. At 0.95 of the width it stops a
    // little short of both ends.
    catchArea->GetTransform()->SetLocalPosition({0, 0.9f, 0});
    auto* catchBox = catchArea->AddComponent<BoxCollider2D>();
    catchBox->size = {0.95f, 0.8f};
    catchBox->isTrigger = true;
    auto* catcher = catchArea->AddComponent<DemoCatcher>();

    // The interface: title, score and a hint.
    Object* canvas = Object::CreateUI("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();
    AddText(canvas, "Title", Content::Text("demos.physics.title"), theme::fontTitle, theme::text, 120);
    Text* score = AddText(canvas, "Score", "", theme::fontBody, theme::primaryDark, 260);
    AddText(canvas, "Hint", Content::Text("demos.physics.hint"), theme::fontSmall, theme::textMuted, 1780);

    Object* game = Object::Create("Physics Demo");
    auto* controller = game->AddComponent<PhysicsDemoController>();
    controller->ballSprite = disc;
    controller->ballColor = theme::accent;
    controller->score = score;
    auto* sound = game->AddComponent<AudioSource>();
    sound->playOnAwake = false;
    sound->volume = 0.6f;
    auto clip = AudioClip::FromBytes(CatchSoundWav(), "atrapada");
    // If the bytes do not load, the scene is still built, with a source that was given no clip.
    if (clip) sound->clip = clip.Value();
    controller->catchSound = sound;
    catcher->controller = controller;
}

} // namespace halden
