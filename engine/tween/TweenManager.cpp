/*
 * Keeps the running tweens as a list of root cores, some of them sequences that hold nested ones,
 * and drives them from the engine's frame hooks through Step. Handles reach a core by slot and
 * serial, which Add hands out and KillCore takes back. A kill only marks a core dead; Compact
 * frees dead roots once no pass is running. Completions are gathered while the tweens move and
 * fired afterwards, so callbacks see every tween of the pass in its new place.
 */
#include "engine/tween/TweenManager.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cassert>

namespace engine {

namespace {
// The newest manager takes this over and remembers the former one in previous_, so nested
// lifetimes restore it.
TweenManager* current = nullptr;
// Serials are unique for the whole run, so that a handle kept from an earlier manager (an
// earlier test's harness) never names a tween of a later one.
uint32_t nextSerial = 0;

// Visits a sequence before its items, depth first. f runs while Items() is being iterated, so it
// must not add or remove items.
template <class F>
void ForEachCore(detail::TweenCore* core, const F& f) {
    f(core);
    if (!core->IsSequence()) return;
    for (auto& item : static_cast<detail::SequenceCore*>(core)->Items())
        if (item.tween) ForEachCore(item.tween.get(), f);
}
} // namespace

TweenManager::TweenManager() : previous_(current) { current = this; }

TweenManager::~TweenManager() {
    // Whatever still runs ends without callbacks: the scene that owned the targets is gone.
    for (auto& root : roots_)
        if (root) ForEachCore(root.get(), [](detail::TweenCore* c) { c->alive = false; });
    roots_.clear();
    if (current == this) current = previous_;
}

TweenManager* TweenManager::Current() { return current; }

void TweenManager::OnAfterUpdate() { Step(UpdateType::Normal, Time::deltaTime(), Time::unscaledDeltaTime()); }
void TweenManager::OnLateFrame() { Step(UpdateType::Late, Time::deltaTime(), Time::unscaledDeltaTime()); }
// A physics step has one delta, so real-time tweens advance by it too.
void TweenManager::OnPhysicsStep(float step) { Step(UpdateType::Fixed, step, step); }

void TweenManager::Step(UpdateType type, float deltaTime, float unscaledDeltaTime) {
    assert(!stepping_ && "TweenManager::Step called from inside a tween callback");
    if (stepping_ || roots_.empty()) return;
    stepping_ = true;
    detail::TweenPass pass;
    // Tweens created during the pass are appended beyond `count` and wait for the next pass.
    const size_t count = roots_.size();
    for (size_t i = 0; i < count; ++i) {
        // Fetched by index each turn, because a callback may append to roots_ and move its
        // storage. The entry is null once Adopt has given its tween to a sequence.
        detail::TweenCore* core = roots_[i].get();
        if (!core || !core->alive || core->updateType != type) continue;
        // Tested before Advance, because the shortcuts' getters and setters hold raw component
        // pointers.
        if (core->TargetGone()) {
            KillCore(core, false);
            continue;
        }
        core->Advance(core->timeMode == TimeMode::Realtime ? unscaledDeltaTime : deltaTime, pass);
    }
    if (!pass.completions.empty()) {
        // Stable, so equal moments keep their recorded order: moments 0.3, 0.1, 0.3 fire as
        // second, first, third.
        std::stable_sort(pass.completions.begin(), pass.completions.end(),
                         [](const auto& a, const auto& b) { return a.moment < b.moment; });
        for (const auto& done : pass.completions) {
            detail::TweenCore* core = done.core;
            // An earlier callback may have killed or changed this tween. KillCore raises version,
            // so a completion recorded before that is dropped.
            if (core->alive && core->serial == done.serial && core->version == done.version) core->FireCompletion();
        }
    }
    // Must be cleared before Compact, which does nothing during a pass.
    stepping_ = false;
    Compact();
}

void TweenManager::Compact() {
    if (!needsCompact_ || stepping_) return;
    needsCompact_ = false;
    std::erase_if(roots_, [](const auto& root) { return !root || !root->alive; });
}

detail::TweenCore* TweenManager::Add(std::unique_ptr<detail::TweenCore> core) {
    uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = uint32_t(slots_.size());
        slots_.push_back({});
    }
    // Serial 0 marks an empty slot, so the wrap after 4294967295 goes on to 1.
    if (++nextSerial == 0) nextSerial = 1;
    core->manager = this;
    core->slot = slot;
    core->serial = nextSerial;
    slots_[slot] = {core.get(), core->serial};
    detail::TweenCore* raw = core.get();
    roots_.push_back(std::move(core));
    return raw;
}

// A handle to slot 3 with serial 7 gives null once that slot is cleared or reused under serial 12.
detail::TweenCore* TweenManager::Resolve(uint32_t slot, uint32_t serial) const {
    if (serial == 0 || slot >= slots_.size() || slots_[slot].serial != serial) return nullptr;
    return slots_[slot].core;
}

// Leaves a null entry in roots_ instead of erasing it, so the indexes of a running pass stay
// right. Returns null if the core is not a root.
std::unique_ptr<detail::TweenCore> TweenManager::Adopt(detail::TweenCore* core) {
    // Newest first: a tween is usually added to its sequence right after it was made.
    for (size_t i = roots_.size(); i-- > 0;) {
        if (roots_[i].get() == core) {
            needsCompact_ = true;
            return std::move(roots_[i]);
        }
    }
    return nullptr;
}

// alive is cleared first, so a second kill, even from inside onKill, returns at once. Nested
// tweens die, and run their OnKill, before the sequence runs its own.
void TweenManager::KillCore(detail::TweenCore* core, bool runOnKill) {
    if (!core || !core->alive) return;
    core->alive = false;
    ++core->version;
    if (core->slot < slots_.size() && slots_[core->slot].serial == core->serial) {
        slots_[core->slot] = {};
        freeSlots_.push_back(core->slot);
    }
    needsCompact_ = true;
    if (core->IsSequence())
        for (auto& item : static_cast<detail::SequenceCore*>(core)->Items())
            if (item.tween) KillCore(item.tween.get(), runOnKill);
    if (runOnKill && core->onKill) {
        // Called through a copy, so the callback may replace the core's onKill while it runs.
        auto onKill = core->onKill;
        onKill();
    }
}

// Endless tweens have no end to jump to, and nested ones follow their parent, so both are left
// alone. Otherwise any remaining delay counts as spent before the jump.
void TweenManager::CompleteCore(detail::TweenCore* core) {
    if (!core || !core->alive || core->Infinite() || core->parent) return;
    if (core->isComplete) {
        core->FireCompletion();  // completed in this pass, callbacks still waiting
        return;
    }
    ++core->version;
    core->delayComplete = true;
    core->elapsedDelay = core->delay;
    core->Goto(core->FullDuration(), true, nullptr);
}

// An endless or nested tween is simply stopped here, since CompleteCore passes it over. If
// completing already killed the tween, KillCore does nothing more.
void TweenManager::KillCoreWith(detail::TweenCore* core, TweenEnd end) {
    if (!core || !core->alive) return;
    if (end == TweenEnd::Complete) CompleteCore(core);
    KillCore(core, true);
}

template <class Match>
int TweenManager::KillMatching(const Match& match, TweenEnd end) {
    struct Found {
        detail::TweenCore* core;
        uint32_t serial;
    };
    // Matches are collected before the first kill, because callbacks may change roots_ during the
    // walk. A matching sequence with a matching nested tween counts as 1, as the nested one dies
    // with it.
    std::vector<Found> found;
    for (auto& root : roots_)
        if (root && root->alive)
            ForEachCore(root.get(), [&](detail::TweenCore* c) {
                if (c->alive && match(*c)) found.push_back({c, c->serial});
            });
    int killed = 0;
    for (const Found& f : found) {
        if (!f.core->alive || f.core->serial != f.serial) continue;  // went with an earlier one
        KillCoreWith(f.core, end);
        ++killed;
    }
    return killed;
}

int TweenManager::Kill(const Identified* target, TweenEnd end) {
    if (!target) return 0;
    const Handle h = target->GetHandle();
    return KillMatching([h](const detail::TweenCore& c) { return c.target == h; }, end);
}

int TweenManager::KillAll(const Object* object, TweenEnd end) {
    if (!object) return 0;
    std::vector<Handle> handles{object->GetHandle()};
    for (auto& c : object->Components()) handles.push_back(c->GetHandle());
    return KillMatching(
        [&](const detail::TweenCore& c) {
            // The null test keeps tweens without a target from matching.
            return !c.target.IsNull() && std::find(handles.begin(), handles.end(), c.target) != handles.end();
        },
        end);
}

int TweenManager::KillById(std::string_view id, TweenEnd end) {
    return KillMatching([id](const detail::TweenCore& c) { return c.id == id; }, end);
}

int TweenManager::KillAll(TweenEnd end) {
    return KillMatching([](const detail::TweenCore& c) { return c.parent == nullptr; }, end);
}

bool TweenManager::IsTweening(const Identified* target, bool playingOnly) const {
    if (!target) return false;
    const Handle h = target->GetHandle();
    bool found = false;
    for (auto& root : roots_) {
        if (!root || !root->alive) continue;
        // Playing is judged by the root: a nested tween in a paused sequence does not count as
        // playing.
        const bool rootPlaying = root->isPlaying && !root->isComplete;
        ForEachCore(root.get(), [&](detail::TweenCore* c) {
            if (c->alive && c->target == h && (!playingOnly || rootPlaying)) found = true;
        });
        if (found) return true;
    }
    return false;
}

bool TweenManager::WantsFrame() const {
    for (auto& root : roots_)
        if (root && root->alive && root->isPlaying && !root->isComplete && root->updateType != UpdateType::Manual) return true;
    return false;
}

// Paused roots count too, and so do finished ones that have not been killed.
int TweenManager::ActiveCount() const {
    int n = 0;
    for (auto& root : roots_) n += root && root->alive;
    return n;
}

} // namespace engine
