/*
 * Builds the avatar as a stack of equally sized images under one square root object. Build calls
 * Layer from back to front, so the order of the calls is the stacking order. The layers that can
 * be changed later are handed to the handler, while the body and the frame are created and not
 * kept.
 */
#include "avatar/AvatarView.h"

#include "avatar/AvatarCatalogue.h"
#include "avatar/AvatarCustomizingHandler.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Assets.h"
#include "engine/ui/Image.h"

namespace halden {

using namespace engine;

namespace {

// Stretches the layer over its whole parent: anchors at opposite corners with a zero sizeDelta
// give a 300 unit root 300 × 300 layers. A null picture leaves the layer without a sprite and
// switched off, but its colour is kept for when it gets one.
Image* Layer(Object* root, const std::string& name, const char* picture, Color color = Color::White()) {
    Object* o = Object::CreateUI(name, root);
    RectTransform* rt = o->GetRectTransform();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {0, 0};
    rt->anchoredPosition = {0, 0};
    Image* image = o->AddComponent<Image>();
    image->sprite = picture ? Assets::GetSprite(picture) : nullptr;
    image->color = color;
    image->raycastTarget = false;
    image->preserveAspect = true;
    if (!picture) o->SetActive(false);
    return image;
}

} // namespace

AvatarCustomizingHandler* AvatarView::Build(Object* parent, const std::string& name, float size, Color backdrop) {
    Object* root = Object::CreateUI(name, parent);
    root->GetRectTransform()->sizeDelta = {size, size};
    auto* avatar = root->AddComponent<AvatarCustomizingHandler>();
    avatar->background = Layer(root, "Background", AvatarCatalogue::DefaultBackground);
    Layer(root, "Body", AvatarCatalogue::Body);
    avatar->head = Layer(root, "Head", AvatarCatalogue::Head, Color::FromRgb(AvatarCatalogue::DefaultSkin));
    // Accessories not worn yet keep a colour of their palette, so the first one put on is not white.
    avatar->accesoryNeck = Layer(root, "AccesoryNeck", nullptr, Color::FromRgb(0x2E9CCA));
    avatar->accesoryHears = Layer(root, "AccesoryHears", nullptr, Color::FromRgb(0xF4D35E));
    avatar->face = Layer(root, "Face", AvatarCatalogue::DefaultFace);
    avatar->accesoryBeard = Layer(root, "AccesoryBeard", nullptr, Color::FromRgb(AvatarCatalogue::DefaultHairColor));
    avatar->accesoryMouth = Layer(root, "AccesoryMouth", nullptr, Color::FromRgb(0xF78FB3));
    avatar->hair = Layer(root, "Hair", AvatarCatalogue::DefaultHair, Color::FromRgb(AvatarCatalogue::DefaultHairColor));
    avatar->accesoryEyes = Layer(root, "AccesoryEyes", nullptr, Color::FromRgb(0x3D3D4E));
    avatar->accesoryHead = Layer(root, "AccesoryHead", nullptr, Color::FromRgb(0xE8505B));
    // The frame must come last: a part added after it would lie over the rounded corners.
    Layer(root, "Frame", AvatarCatalogue::Frame, backdrop);
    avatar->avatarElementList = AvatarCatalogue::Elements();
    return avatar;
}

} // namespace halden
