/*
 * Computes the eased fraction for a normalised time with one formula per curve, chosen by a
 * switch. Bounce and elastic curves go through helpers, and the InOut forms join two half-size
 * pieces that meet at 0.5 when t is 0.5. Nothing is stored between calls. EaseName depends on its
 * table having the same order as the Ease enum.
 */
#include "engine/tween/Ease.h"

#include "engine/core/Math.h"

#include <cmath>

namespace engine {

namespace {

constexpr float kHalfPi = kPi / 2;
constexpr float kTwoPi = kPi * 2;

// Four parabolas of equal steepness. 7.5625 is 2.75 squared, so the first reaches 1 at t = 1/2.75.
// Each later branch shifts t to the middle of its arc and adds the arc's lowest value. The second
// arc ends at 7.5625 * (0.5/2.75)^2 + 0.75 = 0.25 + 0.75 = 1, so the pieces join without a jump.
float OutBounce(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

// OutBounce turned around in both time and value.
float InBounce(float t) { return 1 - OutBounce(1 - t); }

// Elastic with amplitude a (>= 1) and period p, both relative to a duration of 1.
float ElasticShift(float a, float p) { return a <= 1 ? p / 4 : p / kTwoPi * std::asin(1 / a); }

// The shift s makes a * sin(-s * kTwoPi / p) equal -1, so the swing arrives at exactly 1 when t is
// 1. With a = 1, s is a quarter period and the sine is -1.
float InElastic(float t, float a, float p) {
    // At t = 0 the power is still 2^-10, about 0.001, so the ends are pinned to exact values.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // A swing smaller than 1 could not span the distance from 0 to 1 and would jump at the end.
    if (a < 1) a = 1;
    float s = ElasticShift(a, p);
    t -= 1;
    return -(a * std::pow(2.0f, 10 * t) * std::sin((t - s) * kTwoPi / p));
}

float OutElastic(float t, float a, float p) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    if (a < 1) a = 1;
    float s = ElasticShift(a, p);
    return a * std::pow(2.0f, -10 * t) * std::sin((t - s) * kTwoPi / p) + 1;
}

float InOutElastic(float t, float a, float p) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    if (a < 1) a = 1;
    float s = ElasticShift(a, p);
    // Maps t to -1..1, growing the swing before the middle and fading it after. At the middle both
    // formulas give 0.5.
    t = t * 2 - 1;
    if (t < 0) return -0.5f * (a * std::pow(2.0f, 10 * t) * std::sin((t - s) * kTwoPi / p));
    return a * std::pow(2.0f, -10 * t) * std::sin((t - s) * kTwoPi / p) * 0.5f + 1;
}

} // namespace

float EvaluateEase(Ease ease, float t, float overshoot, float period) {
    // One parameter has two meanings: back strength for the Back curves and amplitude for the
    // Elastic ones. An explicit 0 is kept here, which turns InBack into a plain cubic, while the
    // elastic helpers raise it to 1.
    const float s = overshoot < 0 ? kBackOvershoot : overshoot;
    const float amplitude = overshoot < 0 ? 1.0f : overshoot;
    switch (ease) {
        case Ease::Linear: return t;

        case Ease::InSine: return 1 - std::cos(t * kHalfPi);
        case Ease::OutSine: return std::sin(t * kHalfPi);
        case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1);

        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return -t * (t - 2);
        case Ease::InOutQuad:
            if (t < 0.5f) return 2 * t * t;
            return -2 * t * t + 4 * t - 1;

        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: {
            float u = t - 1;
            return u * u * u + 1;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4 * t * t * t;
            // u runs from -1 to 0 over the second half: t = 0.75 gives u = -0.5 and a result of
            // 0.9375.
            float u = 2 * t - 2;
            return 0.5f * u * u * u + 1;
        }

        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: {
            float u = t - 1;
            // An even power loses the sign of u, so it is subtracted from 1, where the odd powers
            // are added.
            return 1 - u * u * u * u;
        }
        case Ease::InOutQuart: {
            if (t < 0.5f) return 8 * t * t * t * t;
            float u = 2 * t - 2;
            return 1 - 0.5f * u * u * u * u;
        }

        case Ease::InQuint: return t * t * t * t * t;
        case Ease::OutQuint: {
            float u = t - 1;
            return u * u * u * u * u + 1;
        }
        case Ease::InOutQuint: {
            if (t < 0.5f) return 16 * t * t * t * t * t;
            float u = 2 * t - 2;
            return 0.5f * u * u * u * u * u + 1;
        }

        // The formula alone would give 2^-10 at t = 0, so the end is pinned.
        case Ease::InExpo: return t <= 0 ? 0 : std::pow(2.0f, 10 * (t - 1));
        case Ease::OutExpo: return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            if (t < 0.5f) return 0.5f * std::pow(2.0f, 20 * t - 10);
            return 1 - 0.5f * std::pow(2.0f, -20 * t + 10);

        // The max keeps the square root's argument from going negative when t lies outside 0..1.
        case Ease::InCirc: return 1 - std::sqrt(std::max(0.0f, 1 - t * t));
        case Ease::OutCirc: {
            float u = t - 1;
            return std::sqrt(std::max(0.0f, 1 - u * u));
        }
        case Ease::InOutCirc: {
            if (t < 0.5f) return 0.5f * (1 - std::sqrt(std::max(0.0f, 1 - 4 * t * t)));
            float u = 2 * t - 2;
            return 0.5f * (std::sqrt(std::max(0.0f, 1 - u * u)) + 1);
        }

        // With the default strength this dips below zero first: t = 0.5 gives about -0.088.
        case Ease::InBack: return t * t * ((s + 1) * t - s);
        case Ease::OutBack: {
            float u = t - 1;
            return u * u * ((s + 1) * u + s) + 1;
        }
        case Ease::InOutBack: {
            float k = s * 1.525f;
            float u = t * 2;
            if (u < 1) return 0.5f * (u * u * ((k + 1) * u - k));
            u -= 2;
            return 0.5f * (u * u * ((k + 1) * u + k) + 2);
        }

        // A period of zero or less takes the default, which also avoids dividing by zero in the
        // helpers.
        case Ease::InElastic: return InElastic(t, amplitude, period > 0 ? period : 0.3f);
        case Ease::OutElastic: return OutElastic(t, amplitude, period > 0 ? period : 0.3f);
        case Ease::InOutElastic: return InOutElastic(t, amplitude, period > 0 ? period : 0.45f);

        case Ease::InBounce: return InBounce(t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce:
            if (t < 0.5f) return InBounce(t * 2) * 0.5f;
            return OutBounce(t * 2 - 1) * 0.5f + 0.5f;
    }
    // Reached only for a value outside the enum, which then behaves as linear.
    return t;
}

const char* EaseName(Ease ease) {
    // Indexed by the enum's integer value: a new Ease needs its name at the same position here.
    // Out-of-range values give "?".
    static const char* const names[] = {
        "Linear",
        "InSine", "OutSine", "InOutSine",
        "InQuad", "OutQuad", "InOutQuad",
        "InCubic", "OutCubic", "InOutCubic",
        "InQuart", "OutQuart", "InOutQuart",
        "InQuint", "OutQuint", "InOutQuint",
        "InExpo", "OutExpo", "InOutExpo",
        "InCirc", "OutCirc", "InOutCirc",
        "InBack", "OutBack", "InOutBack",
        "InElastic", "OutElastic", "InOutElastic",
        "InBounce", "OutBounce", "InOutBounce",
    };
    int i = int(ease);
    return i >= 0 && i < int(std::size(names)) ? names[i] : "?";
}

} // namespace engine
