#pragma once
// PasswordHasher: the stored form of a password or a PIN, and the check of a typed one against it.
//
// The stored form is a salted Argon2id hash (libsodium's crypto_pwhash_str text) with the cost
// recommended for password storage: 19 MiB of memory, 2 passes, 1 lane. Forms kept by earlier
// versions are still accepted: Argon2id with other costs, and the old unsalted digest (MD5 of the
// UTF-8 bytes in Base64, 24 characters). NeedsRehash tells a caller to store the current form
// after the next successful check.
//
// One hash costs tens of milliseconds and 19 MiB: the *InBackground forms run on the background
// thread (engine/core/Background.h) and answer on the main thread.

#include "engine/core/Future.h"

#include <cstddef>
#include <string>
#include <vector>

namespace halden {

class PasswordHasher {
public:
    PasswordHasher() = delete;

    static constexpr unsigned long long kPasses = 2;
    static constexpr size_t kMemoryBytes = size_t(19) * 1024 * 1024;

    // The current stored form; "" (with an error line) when it cannot be made.
    static std::string EncriptPassword(const std::string& password);
    // Whether `password` is the one kept as `stored` (any accepted form; "" never matches).
    static bool VerifyPassword(const std::string& password, const std::string& stored);
    // A stored form that matches but is not the current one (older digest or other costs).
    static bool NeedsRehash(const std::string& stored);

    static std::string LegacyPasswordDigest(const std::string& password);
    static bool IsLegacyPasswordForm(const std::string& stored);
    static bool IsArgon2Form(const std::string& stored);

    static engine::Future<std::string> EncriptInBackground(std::string password);
    // For each stored form, whether `password` matches it (one background job for all of them).
    static engine::Future<std::vector<bool>> VerifyInBackground(std::string password, std::vector<std::string> stored);
};

} // namespace halden
