#pragma once
// Tweens: making tweens. The generic ones take a getter and a setter; the shortcuts animate
// one property of a component and take that component as their target, so Kill(component)
// finds them and they die quietly with it.
//
// Targets, for killing by target: moves, scales, rotations, anchored positions and sizes target
// the Transform / RectTransform; colour, fade, fill and pixel-density tweens target the graphic
// (Image, Text, SpriteRenderer) or the CanvasGroup. So stopping a rectangle's tweens leaves its
// image's fade running.
//
// Several tweens may run on one property at once (a new one does not stop the old one): each
// frame the one created last writes last. Blendable tweens instead add their own movement to
// whatever the value is, so several of them (and a plain one) combine.
//
// Everything here is main-thread only and needs a running engine with its TweenManager.

#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

#include <cassert>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

class Object;
class Transform;
class RectTransform;
class Graphic;
class Image;
class Text;
class CanvasGroup;
class SpriteRenderer;
class Slider;
class Rigidbody2D;

namespace Tweens {

namespace detail {
TweenManager& Manager();
}

// ---- any value ----

// From the getter's value when the tween starts (after its delay) to `endValue`.
template <class T>
Tweener<T> To(std::function<std::type_identity_t<T>()> getter, std::function<void(std::type_identity_t<T>)> setter,
              T endValue, float duration) {
    auto core = std::make_unique<engine::detail::TweenerCore<T>>();
    core->getter = std::move(getter);
    core->setter = std::move(setter);
    core->endValue = endValue;
    core->duration = std::max(0.0f, duration);
    return Tweener<T>(detail::Manager().Add(std::move(core)));
}

// Adds its own change (endValue minus the value now, when it is made; with SetRelative,
// endValue itself) to the property step by step, so it combines with other tweens of the same property.
template <class T>
Tweener<T> BlendableTo(std::function<std::type_identity_t<T>()> getter, std::function<void(std::type_identity_t<T>)> setter,
                       T endValue, float duration) {
    static_assert(!std::is_same_v<T, Quaternion>, "blend rotations through their Euler angles");
    auto core = std::make_unique<engine::detail::TweenerCore<T>>();
    core->getter = std::move(getter);
    core->setter = std::move(setter);
    core->endValue = endValue;
    core->duration = std::max(0.0f, duration);
    core->blendable = true;
    core->blendOrigin = core->getter();
    return Tweener<T>(detail::Manager().Add(std::move(core)));
}

// Euler angles (degrees) from the getter's to `endEuler`, each angle the shortest way
// (RotateMode::Fast) or by the whole difference (FastBeyond360). With SetRelative the tween
// turns by `endEuler`, beyond 360 degrees.
Tweener<Vector3> RotateTo(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 endEuler, float duration,
                          RotateMode mode = RotateMode::Fast);

// A value that goes from `from` to `to`, handed to `onValue` after every step.
Tweener<float> Float(float from, float to, float duration, std::function<void(float)> onValue);
// Calls `callback` after `delay` seconds (on scaled time unless told otherwise). Kill it to cancel.
Tween DelayedCall(float delay, TweenCallback callback, TimeMode mode = TimeMode::Scaled);
inline Sequence NewSequence() { return Sequence::Create(); }

// ---- transforms (target: the transform) ----

Tweener<Vector3> DOMove(Transform* transform, Vector3 endValue, float duration);
Tweener<float> DOMoveX(Transform* transform, float endValue, float duration);
Tweener<float> DOMoveY(Transform* transform, float endValue, float duration);
Tweener<Vector3> DOLocalMove(Transform* transform, Vector3 endValue, float duration);
Tweener<float> DOLocalMoveX(Transform* transform, float endValue, float duration);
Tweener<float> DOLocalMoveY(Transform* transform, float endValue, float duration);
Tweener<Vector3> DOScale(Transform* transform, Vector3 endValue, float duration);
Tweener<Vector3> DOScale(Transform* transform, float endValue, float duration);  // all three axes
// World rotation towards Euler angles (degrees).
Tweener<Vector3> DORotate(Transform* transform, Vector3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
Tweener<Vector3> DOLocalRotate(Transform* transform, Vector3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
// World rotation towards a rotation, the short way.
Tweener<Quaternion> DORotateQuaternion(Transform* transform, Quaternion endValue, float duration);

// ---- rectangles (target: the rect transform) ----

Tweener<Vector2> DOAnchorPos(RectTransform* rect, Vector2 endValue, float duration);
Tweener<float> DOAnchorPosX(RectTransform* rect, float endValue, float duration);
Tweener<float> DOAnchorPosY(RectTransform* rect, float endValue, float duration);
Tweener<Vector2> DOSizeDelta(RectTransform* rect, Vector2 endValue, float duration);

// ---- graphics (target: the graphic, group or renderer) ----

// Image or Text colour and opacity (the alpha of its colour).
Tweener<Color> DOColor(Graphic* graphic, Color endValue, float duration);
Tweener<float> DOFade(Graphic* graphic, float endAlpha, float duration);
Tweener<Color> DOBlendableColor(Graphic* graphic, Color endValue, float duration);
// The fill fraction (0..1) and the pixel density of an image.
Tweener<float> DOFillAmount(Image* image, float endValue, float duration);
Tweener<float> DOPixelsPerUnitMultiplier(Image* image, float endValue, float duration);
// Types `endValue` out character by character (plain text: tags would show half typed).
Tweener<float> DOText(Text* text, std::string endValue, float duration);
// The opacity of a whole subtree.
Tweener<float> DOFade(CanvasGroup* group, float endAlpha, float duration);
// A world sprite's colour and opacity.
Tweener<Color> DOColor(SpriteRenderer* renderer, Color endValue, float duration);
Tweener<float> DOFade(SpriteRenderer* renderer, float endAlpha, float duration);
Tweener<Color> DOBlendableColor(SpriteRenderer* renderer, Color endValue, float duration);

// A slider's value (its value-changed event fires on every step).
Tweener<float> DOValue(Slider* slider, float endValue, float duration);

// ---- rigid bodies (target: the body) ----

// Moves the body with MovePosition, so a kinematic body travels (and meets triggers) on the way;
// the world applies each step's value at its next physics step. Two moves of one body both run
// (the later one wins each frame): kill the body's tweens first to replace a move.
Tweener<Vector2> DOMove(Rigidbody2D* body, Vector2 endValue, float duration);
Tweener<float> DORotate(Rigidbody2D* body, float endDegrees, float duration);

// ---- killing and asking ----

// The tweens whose target is exactly this object or component (see TweenManager::Kill).
inline int Kill(const Identified* target, TweenEnd end = TweenEnd::Stop) { return detail::Manager().Kill(target, end); }
// The tweens of the object and of all of its components.
inline int KillAll(const Object* object, TweenEnd end = TweenEnd::Stop) { return detail::Manager().KillAll(object, end); }
inline int KillAll(TweenEnd end = TweenEnd::Stop) { return detail::Manager().KillAll(end); }
inline int KillById(std::string_view id, TweenEnd end = TweenEnd::Stop) { return detail::Manager().KillById(id, end); }
inline bool IsTweening(const Identified* target) { return detail::Manager().IsTweening(target); }

} // namespace Tweens
} // namespace engine
