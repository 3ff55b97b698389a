/*
 * Dresses the avatar and keeps it in step with the user's memory and the stored copy. The Image
 * components hold the working state: elements and colours are put on them, and both
 * SaveAvatarElements and WriteAvatar read them back. An element goes through RetrieveElement and
 * then AfterApplied, which tells the listeners. Saved avatars return through
 * SetElementAvatarByName, from CurrentUserData in ReadAvatar or from DataSystem in LoadFromCloud.
 * While moving is set, new pictures and colour choices are not applied.
 */
#include "avatar/AvatarCustomizingHandler.h"

#include "accounts/DataSystem.h"
#include "avatar/AvatarColor.h"
#include "avatar/ColorAvatarElementSetter.h"
#include "core/CurrentUserData.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/content/Content.h"
#include "platform/system/Random.h"

namespace halden {

using engine::Image;

namespace {
// Set by Awake, so Instance gives null until a handler has awoken; a later one replaces it.
engine::Ref<AvatarCustomizingHandler> instance;

// Whether the object is active does not count, so an Image that is hidden but still has its sprite
// is reported as having a picture.
std::string PictureOf(const Image* image) { return image && image->sprite ? image->spriteName() : std::string(); }
} // namespace

AvatarCustomizingHandler::AvatarCustomizingHandler() { RegisterMessages(); }
AvatarCustomizingHandler::AvatarCustomizingHandler(const AvatarCustomizingHandler& other)
    : Component(other), head(other.head), face(other.face), hair(other.hair), accesoryHead(other.accesoryHead),
      accesoryMouth(other.accesoryMouth), accesoryEyes(other.accesoryEyes), accesoryBeard(other.accesoryBeard),
      accesoryNeck(other.accesoryNeck), accesoryHears(other.accesoryHears), background(other.background), setterSkin(other.setterSkin),
      avatarElementList(other.avatarElementList), textSaveState(other.textSaveState), saveStateColor(other.saveStateColor),
      saveProblemColor(other.saveProblemColor), loadWhenNoMemory(other.loadWhenNoMemory),
      onElementSelected(other.onElementSelected), onAvatarChanged(other.onAvatarChanged) {
    RegisterMessages();
}

// Messages are there before the first Awake: the signed-in panel may ask while the avatar is hidden.
void AvatarCustomizingHandler::RegisterMessages() {
    AddMessage("LoadAvatarElements", &AvatarCustomizingHandler::LoadAvatarElements);
    AddMessage("RandomizeAvatar", &AvatarCustomizingHandler::RandomizeAvatar);
    AddMessage("Btn_SaveAvatar", &AvatarCustomizingHandler::Btn_SaveAvatar);
    AddMessage("Bloacking", &AvatarCustomizingHandler::Bloacking);
    AddMessage("Unbloacking", &AvatarCustomizingHandler::Unbloacking);
}

AvatarCustomizingHandler* AvatarCustomizingHandler::Instance() { return instance.Get(); }

void AvatarCustomizingHandler::Awake() { instance = this; }

void AvatarCustomizingHandler::Start() { StartTask(RestoreAfterStart()); }

engine::Task AvatarCustomizingHandler::RestoreAfterStart() {
    // Components that start alongside, such as the colour panel, get time to connect to
    // onElementSelected before elements are applied.
    co_await engine::WaitForSeconds(0.1f);
    // An empty FaceSprite stands for no avatar in memory; only then, and if loadWhenNoMemory
    // allows it, is the stored one fetched.
    if (!CurrentUserData::Avatar().FaceSprite.empty()) ReadAvatar();
    else if (loadWhenNoMemory) LoadAvatarElements();
}

// ---- the parts ----

Image* AvatarCustomizingHandler::PictureImageOf(TypeAvatarElement type) const {
    // The result is null for DeleteAcessories, which has no Image, and for an Image that is not
    // set, so callers check it.
    switch (type) {
    case TypeAvatarElement::Face: return face.Get();
    case TypeAvatarElement::Hair: return hair.Get();
    case TypeAvatarElement::AcessesoryHead: return accesoryHead.Get();
    case TypeAvatarElement::AcessesoryMouth: return accesoryMouth.Get();
    case TypeAvatarElement::AcessesoryEyes: return accesoryEyes.Get();
    case TypeAvatarElement::AcessesoryBeard: return accesoryBeard.Get();
    case TypeAvatarElement::AcessesoryNeck: return accesoryNeck.Get();
    case TypeAvatarElement::AcessesoryHears: return accesoryHears.Get();
    case TypeAvatarElement::Background: return background.Get();
    case TypeAvatarElement::DeleteAcessories: break;
    }
    return nullptr;
}

Image* AvatarCustomizingHandler::ColorImageOf(TypeAvatarElement type) const {
    // The colour of the Face part is the skin, which lies on the head Image; the face picture
    // keeps its own colours.
    if (type == TypeAvatarElement::Face) return head.Get();
    if (type == TypeAvatarElement::Background) return nullptr;
    return PictureImageOf(type);
}

bool AvatarCustomizingHandler::IsWorn(const AvatarElement& element) const {
    const Image* image = PictureImageOf(element.TypeElement());
    return image && image->sprite && image->GetObject()->ActiveSelf() && image->spriteName() == element.PictureName();
}

AvatarElementPtr AvatarCustomizingHandler::FindElement(std::string_view pictureName) const {
    // The first match wins, and an element without a picture is passed over, so it cannot be put
    // on by name.
    for (const AvatarElementPtr& e : avatarElementList)
        if (e && e->SpriteElement() && e->PictureName() == pictureName) return e;
    return nullptr;
}

void AvatarCustomizingHandler::ShowPicture(Image* image, const std::shared_ptr<engine::Sprite>& picture) {
    if (!image) return;
    if (picture) {
        image->sprite = picture;
        image->GetObject()->SetActive(true);
    } else {
        image->GetObject()->SetActive(false);
    }
}

void AvatarCustomizingHandler::TakeOff(Image* image) {
    if (!image) return;
    image->GetObject()->SetActive(false);
    // PictureOf looks only at the sprite, so without this a removed accessory would still be saved
    // as worn.
    image->sprite = nullptr;
}

// ---- applying and removing ----

void AvatarCustomizingHandler::RetrieveElement(const AvatarElementPtr& element) {
    if (!element) return;
    const TypeAvatarElement type = element->TypeElement();
    // While moving is set the Images keep their pictures, but AfterApplied still runs and the
    // listeners still hear of the element.
    if (!moving) {
        switch (type) {
        case TypeAvatarElement::Face:
            if (Image* f = face.Get()) {
                f->sprite = element->SpriteElement();
                f->GetObject()->SetActive(true);
            }
            break;
        case TypeAvatarElement::Background:
            if (Image* b = background.Get()) b->sprite = element->SpriteElement();
            break;
        case TypeAvatarElement::DeleteAcessories: break;
        default: ShowPicture(PictureImageOf(type), element->SpriteElement()); break;
        }
    }
    // Removing everything has its own path: RemoveAllAccessories raises onAvatarChanged itself,
    // and neither onElementSelected nor bufferElement is touched.
    if (type == TypeAvatarElement::DeleteAcessories) {
        if (!moving) RemoveAllAccessories();
        return;
    }
    AfterApplied(element);
}

void AvatarCustomizingHandler::ClearElement(const AvatarElementPtr& element) {
    if (!element) return;
    const TypeAvatarElement type = element->TypeElement();
    // The face is never cleared, and the remove-all element has no part of its own to take off.
    if (type == TypeAvatarElement::Face || type == TypeAvatarElement::DeleteAcessories) return;
    if (!moving) {
        // Hair is not taken off: the element's own picture is shown instead.
        if (type == TypeAvatarElement::Hair) ShowPicture(hair.Get(), element->SpriteElement());
        else if (type == TypeAvatarElement::Background) {
            if (Image* b = background.Get()) b->sprite = nullptr;
        } else TakeOff(PictureImageOf(type));
    }
    AfterApplied(element);
}

void AvatarCustomizingHandler::AfterApplied(const AvatarElementPtr& element) {
    // Set before the listeners run, so that code reached from one finds the new element in it.
    bufferElement = element;
    onElementSelected.Invoke(element);
    // An element without colour options must show its own colours, so the tint left by the one
    // before is reset: eyes_sun put on after a red eyes_round would otherwise be tinted red. For a
    // face this resets the face Image, not the head, so the skin colour stays.
    if (element->ColorSkin().empty())
        if (Image* image = PictureImageOf(element->TypeElement())) image->color = engine::Color::White();
    onAvatarChanged.Invoke();
}

void AvatarCustomizingHandler::RemoveAllAccessories() {
    for (TypeAvatarElement type : kAccessoryTypes) {
        TakeOff(PictureImageOf(type));
        elementsNames.Set(AvatarMap::PictureKeyOf(type), "");
        elementsNames.Set(AvatarMap::ColorKeyOf(type), "");
    }
    onAvatarChanged.Invoke();
}

// ---- colours ----

void AvatarCustomizingHandler::ChangeColor(TypeAvatarElement part, engine::Color color) {
    if (moving) return;
    Image* image = ColorImageOf(part);
    if (!image) return;
    // Alpha is forced to 1, since AvatarColor does not store it and a reloaded avatar would
    // otherwise look different.
    image->color = engine::Color{color.r, color.g, color.b, 1};
    // A skin colour also shows the head. Colouring another part does not show it, so a part that
    // is taken off can hold a tint unseen.
    if (part == TypeAvatarElement::Face) image->GetObject()->SetActive(true);
    onAvatarChanged.Invoke();
}

void AvatarCustomizingHandler::ChangeColorSkin(engine::Color c) { ChangeColor(TypeAvatarElement::Face, c); }
void AvatarCustomizingHandler::ChangeColorHair(engine::Color c) { ChangeColor(TypeAvatarElement::Hair, c); }
void AvatarCustomizingHandler::ChangeColorHeadAcessory(engine::Color c) { ChangeColor(TypeAvatarElement::AcessesoryHead, c); }
void AvatarCustomizingHandler::ChangeColorMouth(engine::Color c) { ChangeColor(TypeAvatarElement::AcessesoryMouth, c); }
void AvatarCustomizingHandler::ChangeColorEyes(engine::Color c) { ChangeColor(TypeAvatarElement::AcessesoryEyes, c); }
void AvatarCustomizingHandler::ChangeColorBeard(engine::Color c) { ChangeColor(TypeAvatarElement::AcessesoryBeard, c); }
void AvatarCustomizingHandler::ChangeColorNeck(engine::Color c) { ChangeColor(TypeAvatarElement::AcessesoryNeck, c); }
void AvatarCustomizingHandler::ChangeColorHears(engine::Color c) { ChangeColor(TypeAvatarElement::AcessesoryHears, c); }

void AvatarCustomizingHandler::SetBackGround(std::shared_ptr<engine::Sprite> picture) {
    if (moving) return;
    if (Image* b = background.Get()) b->sprite = std::move(picture);
    onAvatarChanged.Invoke();
}

void AvatarCustomizingHandler::AddListenerOnElementSelected(std::function<void(AvatarElementPtr)> listener) {
    onElementSelected.AddListener(std::move(listener));
}

// ---- random ----

void AvatarCustomizingHandler::RandomizeAvatar() {
    if (avatarElementList.empty()) return;
    platform::Random& random = platform::Random::Shared();
    // The indexing below relies on RangeInt leaving out its upper bound, which makes this 2 to 11
    // rounds.
    const int repetitions = random.RangeInt(2, 12);
    const int count = int(avatarElementList.size());
    for (int i = 0; i < repetitions; ++i) {
        // Each round draws twice: b is put on, while a only lends a colour to its part, worn or
        // not. Later rounds override earlier ones, and drawing the remove-all element takes off
        // the accessories put on so far.
        const AvatarElementPtr& a = avatarElementList[size_t(random.RangeInt(0, count))];
        const AvatarElementPtr& b = avatarElementList[size_t(random.RangeInt(0, count))];
        RetrieveElement(b);
        if (a && (a->TypeElement() == TypeAvatarElement::Hair || IsAccessory(a->TypeElement())) && !a->ColorSkin().empty())
            ChangeColor(a->TypeElement(), a->ColorSkin()[size_t(random.RangeInt(0, int(a->ColorSkin().size())))]);
        if (!setterSkin.empty())
            if (ColorAvatarElementSetter* swatch = setterSkin[size_t(random.RangeInt(0, int(setterSkin.size())))].Get())
                ChangeColorSkin(swatch->colorSelection);
    }
}

// ---- saving ----

engine::Future<void> AvatarCustomizingHandler::SaveAvatarElements() {
    auto colorText = [](const Image* image) { return image ? AvatarColor::ToText(image->color) : std::string(); };
    elementsNames.Set("SkinColor", colorText(head.Get()));
    elementsNames.Set("HairSprite", PictureOf(hair.Get()));
    elementsNames.Set("HairColor", colorText(hair.Get()));
    elementsNames.Set("FaceSprite", PictureOf(face.Get()));
    for (TypeAvatarElement type : kAccessoryTypes) {
        const Image* image = PictureImageOf(type);
        const std::string picture = PictureOf(image);
        elementsNames.Set(AvatarMap::PictureKeyOf(type), picture);
        // The colour of an accessory that is not worn is stored blank, so an empty picture goes
        // with an empty colour; the hair and skin colours are stored whatever is worn.
        elementsNames.Set(AvatarMap::ColorKeyOf(type), picture.empty() ? std::string() : colorText(image));
    }
    elementsNames.Set("BackgroundSprite", PictureOf(background.Get()));
    return DataSystem::UpdateAvatarSettings(elementsNames.entries());
}

void AvatarCustomizingHandler::WriteAvatar() {
    auto& m = CurrentUserData::Avatar();
    // Here a missing Image gives white, and accessories not worn keep their colour text, where
    // SaveAvatarElements would store blanks.
    auto colorText = [](const Image* image) { return image ? AvatarColor::ToText(image->color) : std::string("#FFFFFF"); };
    m.HairSprite = PictureOf(hair.Get());
    m.FaceSprite = PictureOf(face.Get());
    m.AcesssoryBeardSprite = PictureOf(accesoryBeard.Get());
    m.AcessesoryEyesSprite = PictureOf(accesoryEyes.Get());
    m.AcessesoryHeadSprite = PictureOf(accesoryHead.Get());
    m.AcessesoryHearsSprite = PictureOf(accesoryHears.Get());
    m.AcessesoryMouthSprite = PictureOf(accesoryMouth.Get());
    m.AcessesoryNeckSprite = PictureOf(accesoryNeck.Get());
    m.BackgroundSprite = PictureOf(background.Get());
    m.SkinColor = colorText(head.Get());
    m.HairColor = colorText(hair.Get());
    m.AcesssoryBeardColor = colorText(accesoryBeard.Get());
    m.AcessesoryEyesColor = colorText(accesoryEyes.Get());
    m.AcessesoryHeadColor = colorText(accesoryHead.Get());
    m.AcessesoryHearsColor = colorText(accesoryHears.Get());
    m.AcessesoryMouthColor = colorText(accesoryMouth.Get());
    m.AcessesoryNeckColor = colorText(accesoryNeck.Get());
}

void AvatarCustomizingHandler::ShowSaveState(const std::string& key, bool problem) {
    engine::Text* t = textSaveState.Get();
    if (!t) return;
    t->color = problem ? saveProblemColor : saveStateColor;
    t->SetText(platform::Content::Text(key));
    t->GetObject()->SetActive(true);
}

void AvatarCustomizingHandler::Btn_SaveAvatar() {
    ShowSaveState("avatar.save.saving", false);
    engine::Future<void> saved = SaveAvatarElements();
    // Memory is written without waiting for the result, so after a failed save the avatar is still
    // in CurrentUserData for the next restore.
    WriteAvatar();
    saved.Then(this, [this](const engine::Result<void>& r) {
        if (r.Ok()) {
            ShowSaveState("avatar.save.saved", false);
        } else {
            engine::LogWarning("The avatar was not saved: " + r.ErrorText());
            ShowSaveState(CurrentUserData::CurrentGameUser() ? "avatar.save.failed" : "avatar.save.signedOut", true);
        }
    });
}

// ---- showing a map ----

void AvatarCustomizingHandler::SetElementAvatarByName(const AvatarMap& map) {
    for (const auto& [key, text] : map.entries()) {
        // A name that no element in the list has changes no picture. An empty text for face, hair
        // or background also leaves the part as it is; only accessories are taken off by it.
        if (!text.empty()) {
            if (AvatarElementPtr e = FindElement(text)) RetrieveElement(e);
        } else if (!moving) {
            // An accessory the student does not wear is taken off.
            for (TypeAvatarElement type : kAccessoryTypes)
                if (key == AvatarMap::PictureKeyOf(type)) {
                    TakeOff(PictureImageOf(type));
                    onAvatarChanged.Invoke();
                }
        }
        // An empty or malformed colour text gives no colour, and the part keeps the tint it has.
        if (auto part = AvatarMap::PartOfColorKey(key))
            if (auto color = AvatarColor::FromText(text)) ChangeColor(*part, *color);
    }
}

void AvatarCustomizingHandler::ReadAvatar() {
    SetElementAvatarByName(AvatarMap(CurrentUserData::GetSpritesAsMap()));
    for (TypeAvatarElement type : kAccessoryTypes)
        if (Image* image = PictureImageOf(type); image && image->sprite && image->GetObject()->name == "base")
            image->GetObject()->SetActive(true);
}

void AvatarCustomizingHandler::LoadAvatarElements() {
    const auto& user = CurrentUserData::CurrentGameUser();
    if (!user) {
        engine::Log("usuario vacio");
        return;
    }
    if (user->userId.empty()) return;
    // The load may be asked for while the avatar is hidden, hence a lifetime that ends only with
    // the component.
    StartTask(LoadFromCloud(), engine::TaskLifetime::UntilDestroyed);
}

engine::Task AvatarCustomizingHandler::LoadFromCloud() {
    // LoadAvatarElements has checked that there is a user. The id is copied because the current
    // user may change during the wait.
    const std::string userId = CurrentUserData::CurrentGameUser()->userId;
    engine::Result<std::optional<std::map<std::string, nlohmann::json>>> stored = co_await DataSystem::TrySelectAvatar(userId);
    // A failed read and a user with no stored avatar end alike: the avatar and the memory stay as
    // they were.
    if (!stored.Ok() || !stored.Value().has_value()) co_return;
    SetElementAvatarByName(AvatarMap::FromCloud(*stored.Value()));
    // The memory takes the avatar as loaded, so the avatar screen opens on it.
    WriteAvatar();
}

} // namespace halden
