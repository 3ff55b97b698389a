/*
 * Builds the avatar elements from one fixed table and supplies the colour palettes they refer to.
 * Elements turns each entry into an AvatarElement by loading the sprite for its id and taking its
 * colours from ColorsOf. The table and the palettes are function-local statics, built at first use
 * and returned by reference, so callers can hold on to those references without copying.
 */
#include "avatar/AvatarCatalogue.h"

#include "engine/render/Assets.h"

namespace halden {

using T = TypeAvatarElement;
using P = AvatarCatalogue::Palette;

const std::vector<AvatarCatalogue::Entry>& AvatarCatalogue::Entries() {
    // An id is also the picture's path under avatar/, so renaming one means renaming its picture.
    // Entries with P::None, such as eyes_sun, get no colour options; the beards take the hair
    // palette rather than the accessory one.
    static const std::vector<Entry> entries = {
        {"face_smile", T::Face, P::None},
        {"face_joy", T::Face, P::None},
        {"face_wink", T::Face, P::None},
        {"face_calm", T::Face, P::None},
        {"face_wonder", T::Face, P::None},
        {"face_freckles", T::Face, P::None},

        {"hair_short", T::Hair, P::Hair},
        {"hair_curly", T::Hair, P::Hair},
        {"hair_long", T::Hair, P::Hair},
        {"hair_bob", T::Hair, P::Hair},
        {"hair_bun", T::Hair, P::Hair},
        {"hair_ponytail", T::Hair, P::Hair},
        {"hair_quiff", T::Hair, P::Hair},
        {"hair_braids", T::Hair, P::Hair},
        {"hair_buzz", T::Hair, P::Hair},

        {"remove_all", T::DeleteAcessories, P::None},

        {"head_beanie", T::AcessesoryHead, P::Accessory},
        {"head_cap", T::AcessesoryHead, P::Accessory},
        {"head_headband", T::AcessesoryHead, P::Accessory},
        {"head_flower", T::AcessesoryHead, P::Accessory},
        {"head_graduation", T::AcessesoryHead, P::None},

        {"eyes_round", T::AcessesoryEyes, P::Accessory},
        {"eyes_square", T::AcessesoryEyes, P::Accessory},
        {"eyes_cateye", T::AcessesoryEyes, P::Accessory},
        {"eyes_sun", T::AcessesoryEyes, P::None},

        {"mouth_lipstick", T::AcessesoryMouth, P::Accessory},
        {"mouth_mask", T::AcessesoryMouth, P::Accessory},
        {"mouth_lollipop", T::AcessesoryMouth, P::Accessory},
        {"mouth_bubble", T::AcessesoryMouth, P::Accessory},

        {"beard_full", T::AcessesoryBeard, P::Hair},
        {"beard_moustache", T::AcessesoryBeard, P::Hair},
        {"beard_goatee", T::AcessesoryBeard, P::Hair},
        {"beard_stubble", T::AcessesoryBeard, P::Hair},

        {"neck_scarf", T::AcessesoryNeck, P::Accessory},
        {"neck_bowtie", T::AcessesoryNeck, P::Accessory},
        {"neck_necklace", T::AcessesoryNeck, P::Accessory},
        {"neck_bandana", T::AcessesoryNeck, P::Accessory},

        {"ears_hoops", T::AcessesoryHears, P::Accessory},
        {"ears_studs", T::AcessesoryHears, P::Accessory},
        {"ears_stars", T::AcessesoryHears, P::None},
        {"ears_headphones", T::AcessesoryHears, P::Accessory},

        {"bg_sky", T::Background, P::None},
        {"bg_sunset", T::Background, P::None},
        {"bg_hills", T::Background, P::None},
        {"bg_night", T::Background, P::None},
        {"bg_library", T::Background, P::None},
        {"bg_confetti", T::Background, P::None},
    };
    return entries;
}

// Each call makes new AvatarElement objects, so elements of two lists differ as pointers even for
// the same entry.
std::vector<AvatarElementPtr> AvatarCatalogue::Elements() {
    std::vector<AvatarElementPtr> list;
    list.reserve(Entries().size());
    for (const Entry& e : Entries())
        list.push_back(std::make_shared<AvatarElement>(e.type, ColorsOf(e.palette), engine::Assets::GetSprite(std::string("avatar/") + e.id)));
    return list;
}

namespace {
// Each value is 0xRRGGBB: 0xEDB98A has red 0xED, green 0xB9 and blue 0x8A.
std::vector<engine::Color> Colors(std::initializer_list<unsigned> rgb) {
    std::vector<engine::Color> list;
    for (unsigned c : rgb) list.push_back(engine::Color::FromRgb(c));
    return list;
}
} // namespace

// No Palette value leads here, so ColorsOf never returns the skin tones. DefaultSkin repeats the
// third of them.
const std::vector<engine::Color>& AvatarCatalogue::SkinColors() {
    // From light to deep, as students' skin is.
    static const auto colors = Colors({0xFDE7D6, 0xF6D0B1, 0xEDB98A, 0xD9A066, 0xC68642, 0xA0673F, 0x7B4A2E, 0x4F3222});
    return colors;
}

// DefaultHairColor repeats the second value, 0x4B3022; changing one without the other would leave
// the default hair in a colour the palette does not offer.
const std::vector<engine::Color>& AvatarCatalogue::HairColors() {
    // Black, browns, copper, blond, grey, and two for fun.
    static const auto colors = Colors({0x2C2222, 0x4B3022, 0x7B4B2A, 0xB5652F, 0xE2B65C, 0xC9C4BE, 0x4F7FD9, 0xE27BAA});
    return colors;
}

const std::vector<engine::Color>& AvatarCatalogue::AccessoryColors() {
    // Eight colours, as in the hair palette. AvatarAcessoryCollection takes an element only when
    // its colour count equals the number of swatches, so a panel serving both palettes needs them
    // equally long.
    static const auto colors = Colors({0xE8505B, 0xF59E3F, 0xF4D35E, 0x3FB58A, 0x2E9CCA, 0x6C5CE7, 0xF78FB3, 0x3D3D4E});
    return colors;
}

const std::vector<engine::Color>& AvatarCatalogue::ColorsOf(Palette palette) {
    // An empty list that outlives the call, as the function returns a reference.
    static const std::vector<engine::Color> none;
    switch (palette) {
    case Palette::Hair: return HairColors();
    case Palette::Accessory: return AccessoryColors();
    case Palette::None: break;
    }
    return none;
}

} // namespace halden
