#pragma once
// UserCloud: what the local-data components ask of the cloud user database. The accounts
// subsystem provides it (DataSystem installs itself at start-up), so that this folder does not
// depend on the one above it.

#include "core/TypePercentageApp.h"
#include "engine/core/Future.h"

#include <string>

namespace halden {

class UserCloud {
public:
    virtual ~UserCloud() = default;
    // The current student's percentage field, also copied into the current user; 0 on failure.
    virtual engine::Future<float> TrySelectPercentage(const std::string& fieldName) = 0;
    // Raises an area on the first completion of `key` and writes it to the cloud.
    virtual void UpdatePercentage(const std::string& key, TypePercentageApp type) = 0;
    virtual void UpdateIntenseEmotion(const std::string& value) = 0;

    // nullptr until the accounts subsystem installed itself.
    static UserCloud* Instance();
    static void SetInstance(UserCloud* cloud);
};

} // namespace halden
