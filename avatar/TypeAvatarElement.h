#pragma once
// The parts of the avatar an element dresses. The numbers are part of the avatar's data.

namespace halden {

enum class TypeAvatarElement {
    Face = 0,
    Hair = 1,
    AcessesoryHead = 2,
    AcessesoryMouth = 3,
    AcessesoryEyes = 4,
    AcessesoryBeard = 5,
    AcessesoryNeck = 6,
    AcessesoryHears = 7,  // the ears
    DeleteAcessories = 8, // the element that takes every accessory off
    Background = 9,
};

// The six accessory kinds, in the order the avatar's map lists their entries when it is saved.
inline constexpr TypeAvatarElement kAccessoryTypes[] = {
    TypeAvatarElement::AcessesoryBeard, TypeAvatarElement::AcessesoryEyes,  TypeAvatarElement::AcessesoryHead,
    TypeAvatarElement::AcessesoryHears, TypeAvatarElement::AcessesoryMouth, TypeAvatarElement::AcessesoryNeck,
};

constexpr bool IsAccessory(TypeAvatarElement type) {
    return type >= TypeAvatarElement::AcessesoryHead && type <= TypeAvatarElement::AcessesoryHears;
}

} // namespace halden
