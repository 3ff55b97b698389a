#pragma once
// Easing functions: how a tween's normalised time t (0 at the start, 1 at the end) becomes the
// fraction of the way travelled. These are Robert Penner's curves in their usual form; Back
// overshoots by `overshoot` (1.70158 by default, about 10 %), Elastic swings with amplitude
// `overshoot` (1 by default, never less) and period `period` (0.3 of the duration by default,
// 0.45 for InOutElastic). Every curve gives 0 at t = 0 and 1 at t = 1.
//
// The default ease of every tween is OutQuad (fast start, gentle arrival): screens that say
// "the tweening library's default ease" all get this one.

namespace engine {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

constexpr Ease kDefaultEase = Ease::OutQuad;
constexpr float kBackOvershoot = 1.70158f;

// The eased fraction for `t` in [0, 1] (values outside are passed through the formula as is).
// `overshoot` and `period` only matter for Back and Elastic; a negative overshoot and a period
// of 0 mean each curve's default.
float EvaluateEase(Ease ease, float t, float overshoot = -1, float period = 0);

const char* EaseName(Ease ease);

} // namespace engine
