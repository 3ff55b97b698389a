#pragma once
// AnimationCurve: a curve through keyframes, each with a time, a value and the slopes with which
// the curve arrives at it (inTangent) and leaves it (outTangent). Between two keys the curve is a
// cubic Hermite segment; before the first key and after the last it holds their values.
//
// As a tween's ease (Tween::SetEase(curve)), the tween's normalised time 0..1 is mapped onto the
// curve's span from its first key to its last, and the curve's value is the eased fraction
// (so a curve from (0, 0) to (1, 1) is the usual shape; values above 1 overshoot).

#include <initializer_list>
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // An S-shaped segment with flat ends from (t0, v0) to (t1, v1).
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    // Keeps the keys sorted by time.
    void AddKey(Keyframe key);
    const std::vector<Keyframe>& Keys() const { return keys_; }
    int Length() const { return int(keys_.size()); }
    bool Empty() const { return keys_.empty(); }

    // The value at `time`; 0 for a curve without keys.
    float Evaluate(float time) const;

    float StartTime() const { return keys_.empty() ? 0 : keys_.front().time; }
    float EndTime() const { return keys_.empty() ? 0 : keys_.back().time; }

private:
    std::vector<Keyframe> keys_;
};

} // namespace engine
