/*
 * Builds a time line by moving tweens out of the manager's ownership into a sequence core. The
 * tween-adding methods go through Take, which checks the tween and adopts its core, then place it
 * at a time read from the sequence. Sequence is a light handle, so returning *this by value lets
 * calls chain on the same core.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/TweenManager.h"

#include <cassert>

namespace engine {

Sequence Sequence::Create() {
    TweenManager* manager = TweenManager::Current();
    assert(manager && "tweens need a running engine with its TweenManager");
    // With asserts compiled out, the caller gets an empty handle on which the building calls do
    // nothing.
    if (!manager) return Sequence();
    auto core = std::make_unique<detail::SequenceCore>();
    // A sequence's own time is linear; its tweens carry the easing.
    core->ease = Ease::Linear;
    return Sequence(manager->Add(std::move(core)));
}

detail::SequenceCore* Sequence::Typed() const { return static_cast<detail::SequenceCore*>(Core()); }

// Returns null for a dead handle on either side, for the sequence itself and for a tween that
// already has a parent; the callers then leave the time line unchanged.
std::unique_ptr<detail::TweenCore> Sequence::Take(const TweenBase& tween) {
    detail::SequenceCore* self = Typed();
    detail::TweenCore* core = tween.Core();
    if (!self || !core) return nullptr;
    assert(core != self && "a sequence cannot contain itself");
    assert(!core->parent && "the tween is already in a sequence");
    assert(core->elapsed == 0 && core->elapsedDelay == 0 && "add a tween to a sequence before it starts");
    if (core == self || core->parent) return nullptr;
    return core->manager->Adopt(core);
}

Sequence Sequence::Append(const TweenBase& tween) {
    // The current duration is the end of the time line, so the tween starts there.
    if (auto core = Take(tween)) Typed()->Insert(Typed()->duration, std::move(core));
    return *this;
}

Sequence Sequence::Prepend(const TweenBase& tween) {
    if (auto core = Take(tween)) Typed()->Prepend(std::move(core));
    return *this;
}

Sequence Sequence::Join(const TweenBase& tween) {
    // Uses the time of the latest insertion instead of the end, so both run side by side.
    if (auto core = Take(tween)) Typed()->Insert(Typed()->lastInsertTime, std::move(core));
    return *this;
}

Sequence Sequence::Insert(float atSeconds, const TweenBase& tween) {
    // Negative times are moved to 0, the start of the time line.
    if (auto core = Take(tween)) Typed()->Insert(std::max(0.0f, atSeconds), std::move(core));
    return *this;
}

Sequence Sequence::AppendCallback(TweenCallback callback) {
    if (auto* s = Typed()) s->InsertCallback(s->duration, std::move(callback));
    return *this;
}

Sequence Sequence::InsertCallback(float atSeconds, TweenCallback callback) {
    if (auto* s = Typed()) s->InsertCallback(std::max(0.0f, atSeconds), std::move(callback));
    return *this;
}

Sequence Sequence::AppendInterval(float seconds) {
    if (auto* s = Typed()) s->AppendInterval(std::max(0.0f, seconds));
    return *this;
}

Sequence Sequence::PrependInterval(float seconds) {
    if (auto* s = Typed()) s->PrependInterval(std::max(0.0f, seconds));
    return *this;
}

} // namespace engine
