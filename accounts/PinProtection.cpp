#include "accounts/PinProtection.h"

#include "accounts/PasswordHasher.h"

#include <sodium.h>

namespace halden {

std::string PinProtection::Protect(const std::string& pin) { return PasswordHasher::EncriptPassword(pin); }

bool PinProtection::IsProtected(const std::string& stored) { return PasswordHasher::IsArgon2Form(stored); }

bool PinProtection::Matches(const std::string& typed, const std::string& stored) {
    if (IsProtected(stored)) return PasswordHasher::VerifyPassword(typed, stored);
    // Plain digits kept by an older version, or no PIN at all.
    return typed.size() == stored.size() && (stored.empty() || sodium_memcmp(typed.data(), stored.data(), stored.size()) == 0);
}

} // namespace halden
