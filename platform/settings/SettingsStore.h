#pragma once
// The device's stored settings: a persistent key-value store of strings, 32-bit signed
// integers and 32-bit floats that survives app restarts until a key is deleted or the whole
// store is erased.
//
// Contract (for every backend):
// - A key holds one value of one type. Setting a value of another type replaces it.
// - HasKey() answers for a value of any type. Reading with the wrong type, or a missing key,
//   gives the caller's default.
// - A setter that returns success has made the value durable: a crash or a killed process
//   right after it loses nothing.
// - Calls are synchronous and made on the main thread (components call them directly).
// - Failures (a full disk...) are logged by the store; the result tells callers that must react,
//   others may ignore it without logging again.

#include "engine/core/Result.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    virtual bool HasKey(std::string_view key) const = 0;

    virtual int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const = 0;
    virtual float GetFloat(std::string_view key, float defaultValue = 0.0f) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) const = 0;

    virtual engine::Result<void> SetInt(std::string_view key, int32_t value) = 0;
    virtual engine::Result<void> SetFloat(std::string_view key, float value) = 0;
    virtual engine::Result<void> SetString(std::string_view key, std::string_view value) = 0;

    // Deleting a missing key is not an error.
    virtual engine::Result<void> DeleteKey(std::string_view key) = 0;
    virtual engine::Result<void> DeleteAll() = 0;

    // The app's store, set once at start-up (and by tests). Instance() without one set is a
    // programmer error.
    static SettingsStore& Instance();
    static bool HasInstance();
    // Replaces the current store (the old one is destroyed); nullptr removes it.
    static void SetInstance(std::unique_ptr<SettingsStore> store);
};

} // namespace platform
