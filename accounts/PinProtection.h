#pragma once
// The PIN is never stored as typed: "PIN_NUMBER" holds a salted one-way hash (Argon2id). A PIN
// stored earlier as plain digits is still accepted and replaced by the hash on the next correct
// entry, as is a hash made with an earlier cost (PasswordHasher::NeedsRehash). Hashing and
// checking a hash are slow: the screens run them in the background (PasswordHasher).

#include <string>

namespace halden {

class PinProtection {
public:
    static std::string Protect(const std::string& pin);
    // Whether `typed` is the PIN kept as `stored` (hash or plain digits). An empty stored value
    // matches only an empty entry.
    static bool Matches(const std::string& typed, const std::string& stored);
    static bool IsProtected(const std::string& stored);
};

} // namespace halden
