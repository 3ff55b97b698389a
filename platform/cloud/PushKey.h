#pragma once
// New unique child keys made on the device, without asking the database: 20 characters of
// the alphabet "-0-9A-Z_a-z" (in ASCII order): 8 for the time in milliseconds, then 12 random
// ones. Keys therefore sort in the order they were made. Within one millisecond the random part
// of the previous key is incremented instead of drawn again, so keys made in a tight loop still
// increase strictly; a clock that goes back is treated as the same millisecond for the same
// reason.

#include <cstdint>
#include <functional>
#include <mutex>
#include <random>
#include <string>
#include <string_view>

namespace platform {

struct PushKeyOptions {
    // Milliseconds since 1970; the system clock when empty.
    std::function<int64_t()> nowMs{};
    // Seeds the random part; 0 seeds it from std::random_device.
    uint64_t seed = 0;
};

class PushKey {
public:
    static constexpr std::string_view kAlphabet = "-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz";
    static constexpr size_t kLength = 20;

    explicit PushKey(PushKeyOptions options = {});

    // Safe from any thread.
    std::string Next();

    // The process-wide generator's next key.
    static std::string Generate();

private:
    std::mutex mutex_;
    std::function<int64_t()> nowMs_;
    std::mt19937_64 random_;
    int64_t lastTime_ = -1;
    uint8_t lastRandom_[12] = {};
};

} // namespace platform
