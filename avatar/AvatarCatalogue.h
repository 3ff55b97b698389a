#pragma once
// AvatarCatalogue: the elements the avatar screen offers, our own pictures in assets/avatar/
// (one SVG per element, all drawn on the same 512 × 512 square so that the parts lie on each
// other), and the colours offered with them.
//
// Parts that take a colour are drawn in white and greys: the image's colour tints them, so the
// white becomes the chosen colour and the greys its shades and outline. Faces and backgrounds keep
// their own colours (no colour options).

#include "avatar/AvatarElement.h"

#include <string>
#include <vector>

namespace halden {

class AvatarCatalogue {
public:
    enum class Palette { None, Hair, Accessory };
    struct Entry {
        const char* id;  // picture "avatar/<id>", name "avatar.elements.<id>"
        TypeAvatarElement type;
        Palette palette;
    };

    // Every element, in the order the screen lists them (the remove-all element first among the
    // accessories).
    static const std::vector<Entry>& Entries();
    // The elements with their pictures loaded (Assets, main thread).
    static std::vector<AvatarElementPtr> Elements();

    static const std::vector<engine::Color>& SkinColors();
    static const std::vector<engine::Color>& HairColors();
    static const std::vector<engine::Color>& AccessoryColors();
    static const std::vector<engine::Color>& ColorsOf(Palette palette);

    // The avatar a student has before dressing it.
    static constexpr const char* DefaultFace = "avatar/face_smile";
    static constexpr const char* DefaultHair = "avatar/hair_short";
    static constexpr const char* DefaultBackground = "avatar/bg_sky";
    static constexpr unsigned DefaultSkin = 0xEDB98A;
    static constexpr unsigned DefaultHairColor = 0x4B3022;
    // The plain head and the shirt under it (not elements: every avatar has them).
    static constexpr const char* Head = "avatar/head";
    static constexpr const char* Body = "avatar/body";
    // The rounded corners laid over an avatar.
    static constexpr const char* Frame = "avatar/frame";
};

} // namespace halden
