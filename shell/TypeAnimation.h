#pragma once
// TypeAnimation: what one step of an animation component does. Stored as its number in the
// scenes' step lists, so the values never change. "AT" at the end of a name: two tweens start
// at the same time (a companion and the one that finishes the step).

namespace halden {

enum class TypeAnimation {
    Move = 0,
    MoveLocal = 1,
    MoveReturnOrigin = 2,
    MoveScaleAT = 3,
    MoveWorldPoint = 4,
    MoveWorldPointScale = 5,
    Scale = 6,
    ScaleReturnOriginScale = 7,
    FadeOut = 8,
    FadeIn = 9,
    FadeInScaleAT = 10,
    FadeOutScaleAT = 11,
    SwitchSprite = 12,
    ChangeSprite = 13,
    ColorChange = 14,
    Rotate = 15,
    RotateBackOrigin = 16,
    UIMoveToPoint = 17,
    UIMoveScaleToPoint = 18,
    MoveLocalScaleAT = 19,
    RotateScaleAT = 20,
    MoveLocalFadeInAT = 21,
    SizeDelta = 22,
    PixelPerUnitMultiplier = 23,
    FillImage = 24,
};

} // namespace halden
