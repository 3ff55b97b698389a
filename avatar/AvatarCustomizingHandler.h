#pragma once
// AvatarCustomizingHandler: the avatar itself, as a stack of images (the skin, the face, the hair,
// six accessories and the background), its map of texts (AvatarMap) and the ways to dress, colour,
// save, load and restore it. One per screen that shows an avatar; the list items and swatches of
// the avatar screen reach it through Instance().
//
// Applying an element (RetrieveElement): the part of its type shows its picture (the face only
// when there is a face image; hair and accessories are hidden when the element has no picture;
// the background may be left without one); the remove-all element takes every accessory off and
// stops there. Then the element becomes bufferElement, onElementSelected hears of it, and an
// element without colour options makes its part white. While `moving` is set, picture and colour
// changes are dropped (not queued); the listeners and the white still happen.
//
// Taking an accessory off (ClearElement, the remove-all element) hides its image and drops its
// picture, so that the next save stores it as not worn: an avatar never shows an accessory again
// that the student took off.
//
// Saving (Btn_SaveAvatar) fills the map from what is shown, writes it to the student's cloud
// record and keeps it as the run's avatar memory; textSaveState says that it is saving, then
// whether the cloud took it. Loading (LoadAvatarElements) reads the cloud copy and shows it; with
// nothing stored, or a read that failed, the avatar stays as it is. When it first runs it waits
// 0.1 s and shows the avatar memory of this run when there is one (a face picture is the sign),
// or, with loadWhenNoMemory, the cloud copy.
//
// Main thread only. "LoadAvatarElements" is also a message (Object::SendMessage), which the
// signed-in panel sends.

#include "avatar/AvatarElement.h"
#include "avatar/AvatarMap.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Future.h"

#include <memory>
#include <vector>

namespace engine {
class Image;
class Sprite;
class Text;
} // namespace engine

namespace halden {

class ColorAvatarElementSetter;

class AvatarCustomizingHandler : public engine::Component {
public:
    AvatarCustomizingHandler();
    AvatarCustomizingHandler(const AvatarCustomizingHandler& other);
    const char* TypeName() const override { return "AvatarCustomizingHandler"; }

    static AvatarCustomizingHandler* Instance();

    // ---- authored ----
    engine::Ref<engine::Image> head;  // the skin: its colour is the skin colour
    engine::Ref<engine::Image> face, hair, accesoryHead, accesoryMouth, accesoryEyes, accesoryBeard, accesoryNeck, accesoryHears,
        background;
    std::vector<engine::Ref<ColorAvatarElementSetter>> setterSkin;
    std::vector<AvatarElementPtr> avatarElementList;
    engine::Ref<engine::Text> textSaveState;
    engine::Color saveStateColor{0, 0, 0, 1};
    engine::Color saveProblemColor{0.8f, 0, 0, 1};
    bool loadWhenNoMemory = false;

    // ---- state ----
    bool moving = false;
    AvatarElementPtr bufferElement;
    AvatarMap elementsNames;
    engine::Event<AvatarElementPtr> onElementSelected;
    // Anything shown changed (a picture, a colour, a part shown or hidden): screens that mark
    // the worn elements look again.
    engine::Event<> onAvatarChanged;

    void RetrieveElement(const AvatarElementPtr& element);
    void ClearElement(const AvatarElementPtr& element);
    void RandomizeAvatar();
    void Btn_SaveAvatar();
    // Fills the map from the avatar shown and writes it to the cloud; the future says whether the
    // cloud took it (it fails at once when nobody is signed in).
    engine::Future<void> SaveAvatarElements();
    void LoadAvatarElements();
    void WriteAvatar();
    void ReadAvatar();
    void SetElementAvatarByName(const AvatarMap& map);

    void ChangeColorSkin(engine::Color color);
    void ChangeColorHair(engine::Color color);
    void ChangeColorHeadAcessory(engine::Color color);
    void ChangeColorMouth(engine::Color color);
    void ChangeColorEyes(engine::Color color);
    void ChangeColorBeard(engine::Color color);
    void ChangeColorNeck(engine::Color color);
    void ChangeColorHears(engine::Color color);
    // The colour of a part by its type (Face: the skin); nothing for the others.
    void ChangeColor(TypeAvatarElement part, engine::Color color);
    void SetBackGround(std::shared_ptr<engine::Sprite> picture);
    void Bloacking() { moving = true; }
    void Unbloacking() { moving = false; }
    void AddListenerOnElementSelected(std::function<void(AvatarElementPtr)> listener);

    // ---- for the screen ----
    // The image that shows a part's picture, and the one that takes its colour (the skin's
    // `head` for the face); nullptr where the avatar has none.
    engine::Image* PictureImageOf(TypeAvatarElement type) const;
    engine::Image* ColorImageOf(TypeAvatarElement type) const;
    // Whether the element is what its part shows now.
    bool IsWorn(const AvatarElement& element) const;
    // The first element of the list whose picture has that name.
    AvatarElementPtr FindElement(std::string_view pictureName) const;

protected:
    void Awake() override;
    void Start() override;

private:
    void AfterApplied(const AvatarElementPtr& element);
    void ShowPicture(engine::Image* image, const std::shared_ptr<engine::Sprite>& picture);
    void TakeOff(engine::Image* image);
    void RemoveAllAccessories();
    void ShowSaveState(const std::string& key, bool problem);
    void RegisterMessages();
    engine::Task RestoreAfterStart();
    engine::Task LoadFromCloud();
};

} // namespace halden
