/*
 * Builds sortable 20-character keys from a millisecond count and twelve base-64 digits. The last
 * time and digits are kept under a mutex, because each new key is made by comparing with the one
 * before. Generate() shares a single generator across the process.
 */
#include "platform/cloud/PushKey.h"

#include <cassert>
#include <chrono>

namespace platform {

PushKey::PushKey(PushKeyOptions options) : nowMs_(std::move(options.nowMs)) {
    if (!nowMs_) {
        nowMs_ = [] {
            return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
                .count();
        };
    }
    if (options.seed != 0) {
        random_.seed(options.seed);
    } else {
        std::random_device device;
        std::seed_seq seeds{device(), device(), device(), device()};
        random_.seed(seeds);
    }
}

std::string PushKey::Next() {
    std::lock_guard lock(mutex_);
    int64_t now = nowMs_();
    assert(now >= 0 && "push keys encode times after 1970");
    if (now <= lastTime_) {
        // Same millisecond (or the clock went back): the next key after the previous one.
        int i = 11;
        // Adds one to a base-64 number whose last digit is the rightmost: digits ending in 5, 63,
        // 63 become 6, 0, 0.
        for (; i >= 0 && lastRandom_[i] == 63; --i) lastRandom_[i] = 0;
        if (i >= 0) {
            ++lastRandom_[i];
        } else {
            // All 2^72 successors of this millisecond are used up: move on to the next one.
            ++lastTime_;
        }
        now = lastTime_;
    } else {
        lastTime_ = now;
        std::uniform_int_distribution<int> digit(0, 63);
        for (auto& r : lastRandom_) r = static_cast<uint8_t>(digit(random_));
    }

    std::string key(kLength, '-');
    // Filled from the right, so the most significant digit comes first and text order follows
    // time: 65 gives six '-' and then "00".
    for (int i = 7; i >= 0; --i) {
        key[static_cast<size_t>(i)] = kAlphabet[static_cast<size_t>(now % 64)];
        now /= 64;
    }
    for (size_t i = 0; i < 12; ++i) key[8 + i] = kAlphabet[lastRandom_[i]];
    return key;
}

std::string PushKey::Generate() {
    static PushKey generator;
    return generator.Next();
}

} // namespace platform
