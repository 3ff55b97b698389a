/*
 * Makes and checks the stored form of a password with libsodium's Argon2id, and still recognises
 * an older Base64 MD5 digest, computed with OpenSSL. Checking picks the algorithm from the shape
 * of the stored text, and text of neither shape never matches. The background variants run these
 * same functions in a job that owns its inputs.
 */
#include "accounts/PasswordHasher.h"

#include "engine/core/Background.h"
#include "engine/core/Log.h"

#include <openssl/evp.h>
#include <sodium.h>

namespace halden {

namespace {
bool SodiumReady() {
    // A static local, so sodium_init runs once here even when two threads arrive together; it
    // returns 0 the first time, 1 if already done and -1 on failure.
    static const bool ready = sodium_init() >= 0;
    return ready;
}
} // namespace

std::string PasswordHasher::EncriptPassword(const std::string& password) {
    if (!SodiumReady()) {
        engine::LogError("libsodium could not start; the password cannot be protected");
        return {};
    }
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, password.data(), password.size(), kPasses, kMemoryBytes, crypto_pwhash_ALG_ARGON2ID13) != 0) {
        engine::LogError("The password could not be protected (out of memory)");
        return {};
    }
    return out;
}

bool PasswordHasher::IsArgon2Form(const std::string& stored) { return stored.starts_with("$argon2"); }

// An MD5 digest is 16 bytes: five groups of three give 20 characters, and the one byte left gives
// two more and "==", 24 in all.
bool PasswordHasher::IsLegacyPasswordForm(const std::string& stored) { return stored.size() == 24 && stored.ends_with("=="); }

std::string PasswordHasher::LegacyPasswordDigest(const std::string& password) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(password.data(), password.size(), digest, &length, EVP_md5(), nullptr);
    unsigned char b64[64];
    int n = EVP_EncodeBlock(b64, digest, int(length));
    return std::string(reinterpret_cast<char*>(b64), size_t(n));
}

bool PasswordHasher::VerifyPassword(const std::string& password, const std::string& stored) {
    if (stored.empty()) return false;
    if (IsArgon2Form(stored)) {
        if (!SodiumReady()) return false;
        return crypto_pwhash_str_verify(stored.c_str(), password.data(), password.size()) == 0;
    }
    if (IsLegacyPasswordForm(stored)) {
        if (!SodiumReady()) return false;
        const std::string digest = LegacyPasswordDigest(password);
        // Both sides have 24 characters here, because the form check passed, so reading
        // digest.size() bytes stays inside stored. The comparison takes the same time wherever
        // they differ.
        return sodium_memcmp(digest.data(), stored.data(), digest.size()) == 0;
    }
    return false;
}

bool PasswordHasher::NeedsRehash(const std::string& stored) {
    if (IsLegacyPasswordForm(stored)) return true;
    if (!IsArgon2Form(stored) || !SodiumReady()) return false;
    // The prefix test catches Argon2i text whose costs already match, which the libsodium call
    // alone would accept.
    return crypto_pwhash_str_needs_rehash(stored.c_str(), kPasses, kMemoryBytes) != 0 || !stored.starts_with("$argon2id$");
}

engine::Future<std::string> PasswordHasher::EncriptInBackground(std::string password) {
    return engine::Background::Run([password = std::move(password)] { return EncriptPassword(password); });
}

engine::Future<std::vector<bool>> PasswordHasher::VerifyInBackground(std::string password, std::vector<std::string> stored) {
    return engine::Background::Run([password = std::move(password), stored = std::move(stored)] {
        std::vector<bool> matches;
        matches.reserve(stored.size());
        for (const std::string& s : stored) matches.push_back(VerifyPassword(password, s));
        return matches;
    });
}

} // namespace halden
