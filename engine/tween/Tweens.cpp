/*
 * Builds tweens for single properties of transforms, rectangles, graphics, sliders and bodies. A
 * shortcut wraps the property in a getter and a setter, passes them to To, BlendableTo or
 * RotateTo, which register a new core with the current manager, and then names the component as
 * target. The lambdas hold raw component pointers, and it is the target that lets the manager end
 * the tween when the component is destroyed. Float and DOText keep their running value in a shared
 * float instead, as no property holds it. The shortcuts require a non-null component.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine::Tweens {

namespace detail {
// Looked up on each call, so a new tween goes to whichever manager is current at that moment.
TweenManager& Manager() {
    TweenManager* manager = TweenManager::Current();
    assert(manager && "tweens need a running engine with its TweenManager (see EngineServices)");
    return *manager;
}
} // namespace detail

namespace {
// A tween of one float component of a vector property, keeping the other components as they
// are at each step (so a DOMoveX and a DOMoveY on the same object combine).
template <class Get, class Set>
Tweener<float> Component(Get get, Set set, float endValue, float duration, const Identified* target) {
    return To<float>(std::move(get), std::move(set), endValue, duration).SetTarget(target);
}
} // namespace

// Does what To does, but also sets an angle mode so that the vector is treated as three angles.
// From 350 to 10 degrees, Fast turns 20 forward, while FastBeyond360 turns 340 back.
Tweener<Vector3> RotateTo(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 endEuler, float duration,
                          RotateMode mode) {
    auto core = std::make_unique<engine::detail::TweenerCore<Vector3>>();
    core->getter = std::move(getter);
    core->setter = std::move(setter);
    core->endValue = endEuler;
    // Negative durations become 0, and so does NaN, because std::max keeps its first argument when
    // the comparison fails.
    core->duration = std::max(0.0f, duration);
    core->angleMode = mode == RotateMode::Fast ? engine::detail::AngleMode::Fast : engine::detail::AngleMode::Beyond360;
    return Tweener<Vector3>(detail::Manager().Add(std::move(core)));
}

// Both lambdas share ownership of the value, so it lives as long as the tween's getter or setter.
// It is stored before onValue runs, so the getter already agrees with what the callback is told.
// No target is set, so killing by target will not find this tween unless the caller adds one.
Tweener<float> Float(float from, float to, float duration, std::function<void(float)> onValue) {
    auto value = std::make_shared<float>(from);
    return To<float>([value] { return *value; },
                     [value, onValue = std::move(onValue)](float v) {
                         *value = v;
                         if (onValue) onValue(v);
                     },
                     to, duration);
}

// The tween itself animates nothing and lasts no time: the delay does the waiting and OnComplete
// makes the call. Killing it with TweenEnd::Stop during the delay drops the callback, whereas
// TweenEnd::Complete runs it early. It has no target, so it outlives any component the callback
// uses unless the caller sets one.
Tween DelayedCall(float delay, TweenCallback callback, TimeMode mode) {
    return To<float>([] { return 0.0f; }, [](float) {}, 0.0f, 0.0f)
        .SetDelay(delay)
        .SetEase(Ease::Linear)
        .SetUpdate(mode)
        .OnComplete(std::move(callback));
}

// ---- transforms ----

Tweener<Vector3> DOMove(Transform* t, Vector3 endValue, float duration) {
    assert(t);
    return To<Vector3>([t] { return t->position(); }, [t](Vector3 v) { t->SetPosition(v); }, endValue, duration).SetTarget(t);
}

// The axis is the world's, so under a rotated parent the local position may change on several
// axes.
Tweener<float> DOMoveX(Transform* t, float endValue, float duration) {
    assert(t);
    return Component([t] { return t->position().x; },
                     [t](float x) {
                         Vector3 p = t->position();
                         p.x = x;
                         t->SetPosition(p);
                     },
                     endValue, duration, t);
}

Tweener<float> DOMoveY(Transform* t, float endValue, float duration) {
    assert(t);
    return Component([t] { return t->position().y; },
                     [t](float y) {
                         // From (1, 2, 3) towards 5 this ends at (1, 5, 3), unless something else
                         // changed x or z in the meantime.
                         Vector3 p = t->position();
                         p.y = y;
                         t->SetPosition(p);
                     },
                     endValue, duration, t);
}

// Both ends are relative to the parent, so a moving parent carries the motion along, whereas
// DOMove heads for a fixed point in the world.
Tweener<Vector3> DOLocalMove(Transform* t, Vector3 endValue, float duration) {
    assert(t);
    return To<Vector3>([t] { return t->localPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }, endValue, duration)
        .SetTarget(t);
}

Tweener<float> DOLocalMoveX(Transform* t, float endValue, float duration) {
    assert(t);
    return Component([t] { return t->localPosition().x; },
                     [t](float x) {
                         Vector3 p = t->localPosition();
                         p.x = x;
                         t->SetLocalPosition(p);
                     },
                     endValue, duration, t);
}

Tweener<float> DOLocalMoveY(Transform* t, float endValue, float duration) {
    assert(t);
    return Component([t] { return t->localPosition().y; },
                     [t](float y) {
                         Vector3 p = t->localPosition();
                         p.y = y;
                         t->SetLocalPosition(p);
                     },
                     endValue, duration, t);
}

Tweener<Vector3> DOScale(Transform* t, Vector3 endValue, float duration) {
    assert(t);
    return To<Vector3>([t] { return t->localScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, endValue, duration).SetTarget(t);
}

// All axes end equal: a scale of (1, 3, 1) with an end value of 2 goes to (2, 2, 2), losing its
// proportions on the way.
Tweener<Vector3> DOScale(Transform* t, float endValue, float duration) {
    return DOScale(t, Vector3{endValue, endValue, endValue}, duration);
}

// Each angle is interpolated on its own, so even with Fast the path need not be the shortest turn
// overall. DORotateQuaternion is the one for that.
Tweener<Vector3> DORotate(Transform* t, Vector3 endEuler, float duration, RotateMode mode) {
    assert(t);
    return RotateTo([t] { return t->eulerAngles(); }, [t](Vector3 e) { t->SetEulerAngles(e); }, endEuler, duration, mode)
        .SetTarget(t);
}

Tweener<Vector3> DOLocalRotate(Transform* t, Vector3 endEuler, float duration, RotateMode mode) {
    assert(t);
    return RotateTo([t] { return t->localEulerAngles(); }, [t](Vector3 e) { t->SetLocalEulerAngles(e); }, endEuler, duration,
                    mode)
        .SetTarget(t);
}

// Works on the rotation as a whole, so there is no angle mode and no way to ask for more than a
// full turn.
Tweener<Quaternion> DORotateQuaternion(Transform* t, Quaternion endValue, float duration) {
    assert(t);
    return To<Quaternion>([t] { return t->rotation(); }, [t](Quaternion q) { t->SetRotation(q); }, endValue, duration)
        .SetTarget(t);
}

// ---- rectangles ----

Tweener<Vector2> DOAnchorPos(RectTransform* r, Vector2 endValue, float duration) {
    assert(r);
    return To<Vector2>([r] { return r->anchoredPosition; }, [r](Vector2 v) { r->anchoredPosition = v; }, endValue, duration)
        .SetTarget(r);
}

Tweener<float> DOAnchorPosX(RectTransform* r, float endValue, float duration) {
    assert(r);
    // Writes x in place, so a DOAnchorPosY on the same rectangle combines with it, while a
    // DOAnchorPos would compete for both components.
    return Component([r] { return r->anchoredPosition.x; }, [r](float x) { r->anchoredPosition.x = x; }, endValue, duration, r);
}

Tweener<float> DOAnchorPosY(RectTransform* r, float endValue, float duration) {
    assert(r);
    return Component([r] { return r->anchoredPosition.y; }, [r](float y) { r->anchoredPosition.y = y; }, endValue, duration, r);
}

Tweener<Vector2> DOSizeDelta(RectTransform* r, Vector2 endValue, float duration) {
    assert(r);
    return To<Vector2>([r] { return r->sizeDelta; }, [r](Vector2 v) { r->sizeDelta = v; }, endValue, duration).SetTarget(r);
}

// ---- graphics ----

Tweener<Color> DOColor(Graphic* g, Color endValue, float duration) {
    assert(g);
    return To<Color>([g] { return g->color; }, [g](Color c) { g->color = c; }, endValue, duration).SetTarget(g);
}

// Touches only alpha. A DOColor on the same graphic writes alpha as well, so of the two the one
// created later decides it each frame.
Tweener<float> DOFade(Graphic* g, float endAlpha, float duration) {
    assert(g);
    return To<float>([g] { return g->color.a; }, [g](float a) { g->color.a = a; }, endAlpha, duration).SetTarget(g);
}

// The change is measured when the tween is made, not when its delay ends. Made at red 0.2 with an
// end of 0.8, it adds 0.6 in all; if something else takes away 0.1 meanwhile, red ends at 0.7.
Tweener<Color> DOBlendableColor(Graphic* g, Color endValue, float duration) {
    assert(g);
    return BlendableTo<Color>([g] { return g->color; }, [g](Color c) { g->color = c; }, endValue, duration).SetTarget(g);
}

Tweener<float> DOFillAmount(Image* image, float endValue, float duration) {
    assert(image);
    // The end is clamped here so that the whole duration is used: a linear tween from 0 to 1.5
    // would pass 1 after two thirds of its time.
    return To<float>([image] { return image->fillAmount(); }, [image](float v) { image->SetFillAmount(v); }, Clamp01(endValue),
                     duration)
        .SetTarget(image);
}

Tweener<float> DOPixelsPerUnitMultiplier(Image* image, float endValue, float duration) {
    assert(image);
    return To<float>([image] { return image->pixelsPerUnitMultiplier; },
                     [image](float v) {
                         image->pixelsPerUnitMultiplier = v;
                         // The multiplier is assigned as a plain field, so the image has to be
                         // told separately that its vertices are out of date.
                         image->SetVerticesDirty();
                     },
                     endValue, duration)
        .SetTarget(image);
}

namespace {
// The byte length of the first `count` code points of UTF-8 `s`.
size_t PrefixBytes(const std::string& s, size_t count) {
    size_t i = 0;
    while (i < s.size() && count > 0) {
        // Takes one lead byte and then its continuation bytes (binary 10xxxxxx), so a cut never
        // splits a character. For "aé" and a count of 2, i goes to 1 and then to 3. A count beyond
        // the text gives its full size.
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
        --count;
    }
    return i;
}
// Counts the bytes that are not continuation bytes, so "aé" with its three bytes gives 2.
// PrefixBytes steps by the same rule, which is why the full count yields the whole string.
size_t CodePoints(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}
} // namespace

// Tweens a fraction from 0 to 1 and derives the visible text from it. The linear ease keeps the
// typing pace even.
Tweener<float> DOText(Text* text, std::string endValue, float duration) {
    assert(text);
    auto shown = std::make_shared<float>(0.0f);
    // Counted before the setter takes endValue over by move.
    const size_t total = CodePoints(endValue);
    return To<float>([shown] { return *shown; },
                     [text, shown, total, endValue = std::move(endValue)](float f) {
                         *shown = f;
                         // Rounds to the nearest character: with 5 in total, 0.09 shows none, 0.5
                         // shows 3 and 1 shows all 5. The clamp guards against an ease that
                         // overshoots, since a negative float must not be converted to size_t.
                         size_t count = size_t(std::clamp(f, 0.0f, 1.0f) * float(total) + 0.5f);
                         // Each step sets the prefix afresh, so earlier text is replaced and a
                         // backward loop removes characters again.
                         text->SetText(endValue.substr(0, PrefixBytes(endValue, count)));
                     },
                     1.0f, duration)
        .SetEase(Ease::Linear)
        .SetTarget(text);
}

// Changes only the group's own alpha, so fades of single graphics beneath it can run at the same
// time.
Tweener<float> DOFade(CanvasGroup* group, float endAlpha, float duration) {
    assert(group);
    return To<float>([group] { return group->alpha; }, [group](float a) { group->alpha = a; }, endAlpha, duration).SetTarget(group);
}

Tweener<Color> DOColor(SpriteRenderer* r, Color endValue, float duration) {
    assert(r);
    return To<Color>([r] { return r->color; }, [r](Color c) { r->color = c; }, endValue, duration).SetTarget(r);
}

Tweener<float> DOFade(SpriteRenderer* r, float endAlpha, float duration) {
    assert(r);
    return To<float>([r] { return r->color.a; }, [r](float a) { r->color.a = a; }, endAlpha, duration).SetTarget(r);
}

Tweener<Color> DOBlendableColor(SpriteRenderer* r, Color endValue, float duration) {
    assert(r);
    return BlendableTo<Color>([r] { return r->color; }, [r](Color c) { r->color = c; }, endValue, duration).SetTarget(r);
}

Tweener<float> DOValue(Slider* slider, float endValue, float duration) {
    assert(slider);
    return To<float>([slider] { return slider->value(); }, [slider](float v) { slider->SetValue(v); }, endValue, duration)
        .SetTarget(slider);
}

// ---- rigid bodies ----

Tweener<Vector2> DOMove(Rigidbody2D* body, Vector2 endValue, float duration) {
    assert(body);
    // Under UpdateType::Normal the number of writes between two physics steps varies with the
    // frame rate; UpdateType::Fixed pairs one write with each step.
    return To<Vector2>([body] { return body->position(); }, [body](Vector2 p) { body->MovePosition(p); }, endValue, duration)
        .SetTarget(body);
}

Tweener<float> DORotate(Rigidbody2D* body, float endDegrees, float duration) {
    assert(body);
    // The angle is tweened as a plain number, with no shortest way chosen: a body at 350 degrees
    // sent to 10 turns back through 340.
    return To<float>([body] { return body->rotation(); }, [body](float d) { body->MoveRotation(d); }, endDegrees, duration)
        .SetTarget(body);
}

} // namespace engine::Tweens
