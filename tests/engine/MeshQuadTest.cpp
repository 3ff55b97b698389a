// The textured world rectangle: the ray from a screen point onto it and its texture coordinate,
// painting through that coordinate, its own material, and its place among the sprites.

#include "RenderTestSupport.h"

#include "engine/core/Object.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/physics3d/QuadCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshQuadRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Camera;
using engine::Color;
using engine::Color32;
using engine::Material;
using engine::MeshQuadRenderer;
using engine::Object;
using engine::Physics3D;
using engine::QuadCollider;
using engine::Quaternion;
using engine::RaycastHit;
using engine::Texture2D;
using engine::Vector2;
using engine::Vector3;

namespace {

// Places a camera ten units in front of the plane z = 0, looking along positive z. The helpers
// below reach it through Camera::main() instead of the returned pointer, so it has to exist before
// they are called.
Camera* MainCamera(bool orthographic = true) {
    Object* o = Object::Create("Main Camera");
    o->tag = "MainCamera";
    o->GetTransform()->SetPosition({0, 0, -10});
    auto* camera = o->AddComponent<Camera>();
    camera->orthographic = orthographic;
    // Half the visible height in world units: ten units fill the screen from bottom to top, so on
    // a screen 300 pixels high one unit is 30 pixels.
    camera->orthographicSize = 5;
    return camera;
}

// A texture of one colour. Point filtering keeps neighbouring texels from blending, so a single
// painted texel shows its exact colour on the screen.
std::shared_ptr<Texture2D> Solid(int w, int h, Color c) {
    auto t = std::make_shared<Texture2D>(w, h);
    t->Fill(Color32::From(c));
    t->filterMode = engine::FilterMode::Point;
    // Filling changes just the pixels held by the texture object; drawing sees them after Apply.
    t->Apply();
    return t;
}

// The defaults describe a unit quad centred on the origin and facing the camera, so a case names
// just the fields in which it differs.
struct QuadDef {
    Vector3 position{};
    Vector3 euler{};
    Vector3 scale{1, 1, 1};
    Vector2 size{1, 1};
    // A fraction of the size: 0.5 puts the object's position in the middle of the rectangle, 0 at
    // its left or lower edge.
    Vector2 pivot{0.5f, 0.5f};
    int layer = 0;
};

// Puts the renderer and its collider on the same object. The collider is given no measures of its
// own; the tests expect its hits to follow the renderer's size and pivot and the object's
// transform.
MeshQuadRenderer* Quad(const std::string& name, const QuadDef& def, std::shared_ptr<Material> material = nullptr) {
    Object* o = Object::Create(name);
    o->layer = def.layer;
    o->GetTransform()->SetPosition(def.position);
    o->GetTransform()->SetEulerAngles(def.euler);
    o->GetTransform()->SetLocalScale(def.scale);
    auto* quad = o->AddComponent<MeshQuadRenderer>();
    quad->size = def.size;
    quad->pivot = def.pivot;
    quad->sharedMaterial = std::move(material);
    o->AddComponent<QuadCollider>();
    return quad;
}

// The world point at texture coordinate `uv` of the quad, through its transform.
Vector3 WorldAt(const MeshQuadRenderer& quad, Vector2 uv) {
    // For a centred quad of width 2 the rectangle starts at -1, so u = 0.25 gives local x = -1 +
    // 0.25 * 2 = -0.5. Values outside 0 to 1 are allowed and give points beside the quad.
    engine::Rect r = quad.LocalRect();
    return quad.GetTransform()->TransformPoint({r.x + uv.x * r.width, r.y + uv.y * r.height, 0});
}

// Casts from the main camera through a screen point, with no limit on the distance. The result of
// the cast is not returned separately, because a hit that found nothing converts to false.
RaycastHit CastThrough(Vector2 screen, int layerMask = Physics3D::kDefaultRaycastLayers) {
    RaycastHit hit;
    Physics3D::Raycast(Camera::main()->ScreenPointToRay(screen), &hit, std::numeric_limits<float>::infinity(), layerMask);
    return hit;
}

// Drops the depth, which is enough here because ScreenPointToRay needs just the two screen
// coordinates.
Vector2 ScreenOf(Vector3 world) { return Vector2(Camera::main()->WorldToScreenPoint(world)); }

} // namespace

TEST(MeshQuad, TheScreenCentreLandsWhereTheOrthographicCameraLooks) {
    engine::testing::Harness h;
    engine::Screen::SetSize(200, 300);
    MeshQuadRenderer* quad = nullptr;
    h.Load([&](engine::Scene&) {
        MainCamera();
        quad = Quad("Drawing", {.position = {0.5f, 0, 0}, .size = {2, 2}});
    });
    RaycastHit hit = CastThrough({100, 150});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, quad->GetComponent<QuadCollider>());
    EXPECT_EQ(hit.transform, quad->GetTransform());
    EXPECT_NEAR(hit.textureCoord.x, 0.25f, 1e-4f);  // world x 0 is a quarter across [-0.5, 1.5]
    EXPECT_NEAR(hit.textureCoord.y, 0.5f, 1e-4f);
    EXPECT_NEAR(hit.point.x, 0, 1e-4f);
    EXPECT_NEAR(hit.point.z, 0, 1e-4f);
    // The ray starts on the near clip plane, not at the camera, so its length to z = 0 is the
    // camera's ten units less the near distance.
    EXPECT_NEAR(hit.distance, 10 - Camera::main()->nearClipPlane, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1, 1e-4f);  // facing the camera
}

TEST(MeshQuad, ARayThroughAPointOfTheQuadReportsThatPointsTextureCoordinate) {
    struct Case {
        const char* name;
        bool orthographic;
        QuadDef quad;
    };
    const Case cases[] = {
        {"unit quad", true, {}},
        {"moved, scaled, pivot at the corner", true, {.position = {-2, 1, 0}, .scale = {3, 2, 1}, .size = {1.5f, 1}, .pivot = {0, 0}}},
        {"turned on the screen", true, {.position = {1, -1, 0}, .euler = {0, 0, 30}, .scale = {2, 1.5f, 1}, .size = {2, 2}}},
        {"mirrored", true, {.scale = {-2, 1, 1}, .size = {2, 3}}},
        {"tilted in front of a perspective camera", false, {.position = {0.5f, 0, 2}, .euler = {20, 40, 10}, .size = {4, 3}}},
    };
    // Apart from the centre, the points are uneven on purpose: with offsets such as 0.02 and 0.03,
    // swapped or flipped axes give a different coordinate and fail. Four of them lie just inside
    // the corners.
    const Vector2 points[] = {{0.5f, 0.5f}, {0.02f, 0.03f}, {0.98f, 0.02f}, {0.03f, 0.97f}, {0.97f, 0.98f}, {0.25f, 0.75f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::testing::Harness h;
        engine::Screen::SetSize(540, 960);
        MeshQuadRenderer* quad = nullptr;
        h.Load([&](engine::Scene&) {
            MainCamera(c.orthographic);
            quad = Quad("Drawing", c.quad);
        });
        for (Vector2 uv : points) {
            SCOPED_TRACE(engine::ToString(uv));
            // A round trip: texture coordinate to world point, to screen point, to ray, and back
            // to the coordinate the hit reports. It must close for each placement, including the
            // mirrored and the perspective one.
            Vector3 world = WorldAt(*quad, uv);
            RaycastHit hit = CastThrough(ScreenOf(world));
            ASSERT_TRUE(hit);
            EXPECT_NEAR(hit.textureCoord.x, uv.x, 1e-3f);
            EXPECT_NEAR(hit.textureCoord.y, uv.y, 1e-3f);
            EXPECT_NEAR(Vector3::Distance(hit.point, world), 0, 1e-3f);
        }
    }
}

TEST(MeshQuad, ARayMissesBesideTheQuadBeyondItsReachAndAlongItsEdge) {
    engine::testing::Harness h;
    engine::Screen::SetSize(540, 960);
    MeshQuadRenderer* quad = nullptr;
    Object* edgeOn = nullptr;
    h.Load([&](engine::Scene&) {
        MainCamera();
        quad = Quad("Drawing", {.euler = {0, 0, 30}, .size = {2, 2}});
        // Turned a quarter about the vertical axis, this quad's plane contains the viewing
        // direction. The ray runs parallel to it, so there is no single crossing point and the
        // cast must miss.
        edgeOn = Quad("EdgeOn", {.position = {3, 3, 0}, .euler = {0, 90, 0}, .size = {2, 2}})->GetObject();
    });
    // On a quad two units wide, 0.02 is a mere 0.04 units past the edge. With the 30 degree turn,
    // the first four points still lie inside the upright box around the quad, so testing against
    // that box would report false hits.
    for (Vector2 uv : {Vector2{-0.02f, 0.5f}, Vector2{1.02f, 0.5f}, Vector2{0.5f, -0.02f}, Vector2{0.5f, 1.02f}, Vector2{1.02f, 1.02f}}) {
        SCOPED_TRACE(engine::ToString(uv));
        EXPECT_FALSE(CastThrough(ScreenOf(WorldAt(*quad, uv))));
    }
    engine::Ray toCentre = Camera::main()->ScreenPointToRay(ScreenOf(WorldAt(*quad, {0.5f, 0.5f})));
    RaycastHit hit;
    // Gives the hit a leftover value, so the check after the missed cast shows that it still reads
    // as no hit.
    hit.distance = 42;
    EXPECT_FALSE(Physics3D::Raycast(toCentre, &hit, 9.0f));  // the quad is 9.7 away
    EXPECT_FALSE(hit);
    // The hit pointer may be null when just the answer matters. A reach of 9.8 goes slightly past
    // the quad, which the previous reach of 9.0 did not.
    EXPECT_TRUE(Physics3D::Raycast(toCentre, nullptr, 9.8f));
    EXPECT_FALSE(Physics3D::Raycast({toCentre.origin, -toCentre.direction}));  // behind the ray
    EXPECT_FALSE(CastThrough(ScreenOf(edgeOn->GetTransform()->position())));
}

TEST(MeshQuad, TheNearestQuadOnALayerOfTheMaskIsHit) {
    engine::testing::Harness h;
    engine::Screen::SetSize(540, 960);
    MeshQuadRenderer *near = nullptr, *disabled = nullptr;
    h.Load([&](engine::Scene&) {
        MainCamera();
        Quad("Far", {.position = {0, 0, 2}, .size = {4, 4}});
        near = Quad("Near", {.position = {0, 0, 1}, .size = {4, 4}, .layer = 8});
        Quad("Ignored", {.position = {0, 0, -1}, .size = {4, 4}, .layer = Physics3D::kIgnoreRaycastLayer});
        // Seen from the camera the order is Disabled, Ignored, Near, Far. Each rule for leaving a
        // quad out therefore has to work, or a nearer quad would hide the expected one.
        disabled = Quad("Disabled", {.position = {0, 0, -2}, .size = {4, 4}});
    });
    disabled->GetComponent<QuadCollider>()->SetEnabled(false);
    auto hitObject = [](int mask) {
        // The centre of the 540 by 960 screen, which all four quads cover, so layer, distance and
        // enabled state alone decide the result.
        RaycastHit hit = CastThrough({270, 480}, mask);
        return hit ? hit.transform->GetObject()->name : std::string("nothing");
    };
    EXPECT_EQ(hitObject(Physics3D::kDefaultRaycastLayers), "Near");
    EXPECT_EQ(hitObject(Physics3D::kDefaultRaycastLayers & ~(1 << 8)), "Far");
    EXPECT_EQ(hitObject(1 << 8), "Near");
    EXPECT_EQ(hitObject(1 << 5), "nothing");
    // With all layers in the mask, the quad on the ignored layer is nearest and wins. Disabled is
    // nearer still, but no mask brings back a collider that is switched off.
    EXPECT_EQ(hitObject(Physics3D::kAllLayers), "Ignored");
    // Deactivating the object takes its collider out of the casts too, without the collider itself
    // being disabled.
    near->GetObject()->SetActive(false);
    EXPECT_EQ(hitObject(1 << 8), "nothing");
}

TEST(MeshQuad, APixelPaintedAtTheHitsTextureCoordinateShowsThereOnceApplied) {
    rendertest::Scene s;  // 200 × 300 pixels: 30 pixels per world unit with this camera
    std::shared_ptr<Texture2D> drawing = Solid(16, 16, Color::White());
    s.Build([&](Object*) {
        MainCamera()->backgroundColor = Color::Black();
        // Four units are 120 pixels for 16 texels, so a texel covers 7.5 pixels. On the screen the
        // square runs from 40 to 160 across and from 90 to 210 upwards.
        Quad("Drawing", {.euler = {0, 0, 90}, .size = {4, 4}}, std::make_shared<Material>(drawing));
    });
    const Vector2 tap{80, 170};  // inside the 120-pixel square around the screen's centre (100, 150)
    EXPECT_PRED2(rendertest::Near, s.Pixel(int(tap.x), int(tap.y)), Color::White());

    RaycastHit hit = CastThrough(tap);
    ASSERT_TRUE(hit);
    // The coordinate times the texture size, cut to a whole number, names the texel. For this tap
    // both products are about 10.67, so the texel is (10, 10).
    int x = int(hit.textureCoord.x * drawing->width()), y = int(hit.textureCoord.y * drawing->height());
    // Turned a quarter to the left, the texture's x runs up the screen and its y to the left.
    EXPECT_EQ(x, int((170 - 90) / 7.5f));
    EXPECT_EQ(y, int((160 - 80) / 7.5f));
    drawing->SetPixel(x, y, Color::Red());
    // A frame is drawn between SetPixel and Apply to prove that the painted pixel stays out of
    // sight until it is applied.
    s.Frame();
    EXPECT_PRED2(rendertest::Near, s.Pixel(int(tap.x), int(tap.y)), Color::White()) << "shown before Apply";

    drawing->Apply();
    s.Frame();
    EXPECT_PRED2(rendertest::Near, s.Pixel(int(tap.x), int(tap.y)), Color::Red());
    // The painted texel covers 77.5 to 85 across and 165 to 172.5 upwards, so ten pixels to the
    // right of the tap, or ten below it, lands on an unpainted neighbour.
    EXPECT_PRED2(rendertest::Near, s.Pixel(int(tap.x) + 10, int(tap.y)), Color::White());
    EXPECT_PRED2(rendertest::Near, s.Pixel(int(tap.x), int(tap.y) - 10), Color::White());
    EXPECT_PRED2(rendertest::Near, s.Pixel(30, 150), Color::Black());  // beside the quad
}

TEST(MeshQuad, QuadsAreDrawnAmongTheSpritesInSortingOrder) {
    rendertest::Scene s;
    s.Build([&](Object*) {
        MainCamera();
        Quad("Under", {.size = {4, 4}}, std::make_shared<Material>(Solid(2, 2, Color::Red())))->sortingOrder = 0;
        Object* sprite = Object::Create("Sprite");
        auto* look = sprite->AddComponent<engine::SpriteRenderer>();
        // The sprite is 30 pixels wide on the screen, from 85 to 115, in the middle of the red
        // quad, which spans 40 to 160.
        look->sprite = engine::Sprite::Create(Solid(100, 100, Color::Green()));  // one world unit
        look->sortingOrder = 1;
        Object* over = Quad("Over", {.position = {0.5f, 0, 0}, .size = {0.5f, 0.5f}})->GetObject();
        over->GetComponent<MeshQuadRenderer>()->color = Color(0, 0, 1, 1);  // no material: its colour
        over->GetComponent<MeshQuadRenderer>()->sortingOrder = 2;
    });
    EXPECT_PRED2(rendertest::Near, s.Pixel(100 - 45, 150), Color::Red());
    EXPECT_PRED2(rendertest::Near, s.Pixel(100 - 10, 150), Color::Green());
    // The blue quad spans 107.5 to 122.5, so pixel 114 lies on all three shapes and shows the
    // highest sorting order. Pixel 90 is on the red quad and the sprite, pixel 55 on the red quad
    // alone.
    EXPECT_PRED2(rendertest::Near, s.Pixel(100 + 14, 150), Color(0, 0, 1, 1));
}

TEST(MeshQuad, AnOwnMaterialPaintsACopyAndLeavesTheSharedTextureAsItWas) {
    engine::testing::Harness h;
    std::shared_ptr<Texture2D> drawing = Solid(4, 4, Color::White());
    auto shared = std::make_shared<Material>(drawing, "Drawing");
    MeshQuadRenderer *painted = nullptr, *other = nullptr;
    h.Load([&](engine::Scene&) {
        painted = Quad("Painted", {}, shared);
        other = Quad("Other", {}, shared);
    });
    EXPECT_FALSE(painted->HasOwnMaterial());
    // The first call copies the shared material together with its texture and puts the copy in
    // sharedMaterial; later calls return that same copy. Only this renderer is switched over, so
    // Other keeps the original.
    Material& own = painted->material();
    EXPECT_TRUE(painted->HasOwnMaterial());
    EXPECT_EQ(&painted->material(), &own);  // made once
    EXPECT_EQ(painted->sharedMaterial.get(), &own);
    EXPECT_EQ(own.name, "Drawing (Instance)");
    ASSERT_NE(own.mainTexture, nullptr);
    EXPECT_NE(own.mainTexture, drawing);
    // Equal pixels in a different texture object: the copy starts out looking the same, and
    // painting it from here on cannot reach the original.
    EXPECT_EQ(own.mainTexture->GetPixels32(), drawing->GetPixels32());
    EXPECT_EQ(painted->mainTexture(), own.mainTexture.get());

    own.mainTexture->SetPixel(1, 2, Color::Red());
    own.mainTexture->Apply();
    EXPECT_EQ(drawing->GetPixel32(1, 2), Color32::From(Color::White()));
    EXPECT_EQ(other->sharedMaterial, shared);
    EXPECT_EQ(other->mainTexture(), drawing.get());

    // A copy draws with the painted material until it asks for its own.
    Object* copy = Object::Instantiate(painted->GetObject());
    auto* copied = copy->GetComponent<MeshQuadRenderer>();
    // The copied renderer points at the same material but does not count as its owner. Otherwise
    // painting on the copy would also change the quad it was made from.
    EXPECT_FALSE(copied->HasOwnMaterial());
    EXPECT_EQ(copied->sharedMaterial.get(), &own);
    EXPECT_NE(&copied->material(), &own);
    // The copy was taken from the painted material, not from the original one, so the red pixel
    // comes along.
    EXPECT_EQ(copied->mainTexture()->GetPixel32(1, 2), Color32::From(Color::Red()));

    // Another shared material set later is not the renderer's own: the next call copies it.
    painted->sharedMaterial = shared;
    // Having made a material once is not enough; the one in use must be the renderer's own. The
    // reference taken earlier is not used past this point, since replacing sharedMaterial may have
    // released what it refers to.
    EXPECT_FALSE(painted->HasOwnMaterial());
    EXPECT_NE(&painted->material(), shared.get());
    EXPECT_EQ(painted->mainTexture()->GetPixel32(1, 2), Color32::From(Color::White()));

    // Without a material, the own one starts empty.
    MeshQuadRenderer* bare = Quad("Bare", {});
    EXPECT_EQ(bare->material().mainTexture, nullptr);
    // Asking for the own material creates one even when there was nothing to copy, and stores it
    // in the renderer.
    EXPECT_TRUE(bare->sharedMaterial);
}
