#pragma once
// Sequence: a time line of tweens, callbacks and pauses that plays as one tween.
//
//   auto s = Sequence::Create();
//   s.Append(Tweens::DOAnchorPos(page, {-0.25f * w, 0}, half))   // 0 .. half
//    .Append(Tweens::DOAnchorPos(page, {0, 0}, half))            // half .. 2 half
//    .AppendCallback([] { ... })                                 // at 2 half
//    .SetUpdate(TimeMode::Realtime);
//
// - Append puts a tween at the end of what is there; Join at the time of the last thing added;
//   Insert at a given time; Prepend before everything (which moves along). Intervals and
//   callbacks work the same way. A nested tween's delay shifts it on the time line.
// - A nested tween belongs to the sequence: it takes the sequence's update type and time mode,
//   cannot be paused or completed on its own, and a nested tween with endless loops plays once.
//   It reads its start value when the sequence reaches it, so a tween that follows another on
//   the same value starts where the other one ended.
// - Build it before it plays (in the same frame it was created); it starts in the next tween pass.
// - Loops: Restart puts every nested tween back to its start (last ones first) before each
//   loop; Yoyo plays the time line backward on odd loops (callbacks included).
// - Complete() plays what is left at once, callbacks included, so the end state is the same as
//   after a normal run.

#include "engine/tween/Tween.h"

namespace engine {

class Sequence final : public TweenSettings<Sequence> {
public:
    Sequence() = default;
    // A new, empty sequence, playing (it starts in the next pass).
    static Sequence Create();

    Sequence Append(const TweenBase& tween);
    Sequence Prepend(const TweenBase& tween);
    Sequence Join(const TweenBase& tween);
    Sequence Insert(float atSeconds, const TweenBase& tween);
    Sequence AppendCallback(TweenCallback callback);
    Sequence InsertCallback(float atSeconds, TweenCallback callback);
    Sequence AppendInterval(float seconds);
    Sequence PrependInterval(float seconds);

private:
    explicit Sequence(detail::TweenCore* core) : TweenSettings<Sequence>(core) {}
    detail::SequenceCore* Typed() const;
    // Takes `tween` out of the manager's list for this sequence; nullptr if it cannot be nested.
    std::unique_ptr<detail::TweenCore> Take(const TweenBase& tween);
};

} // namespace engine
