/*
 * Turns a student's id into the name used in log lines, either the id itself or a short digest of
 * it.
 */
#include "accounts/StudentLogName.h"

#include "core/AppFlags.h"

#include <sodium.h>

namespace halden {

std::string StudentLogName::Digest(const std::string& userId) {
    if (sodium_init() < 0) return "student ?";
    unsigned char hash[6];
    crypto_generichash(hash, sizeof hash, reinterpret_cast<const unsigned char*>(userId.data()), userId.size(), nullptr, 0);
    static constexpr char hex[] = "0123456789abcdef";
    std::string out = "student ";
    for (unsigned char b : hash) {
        // High half first: the byte 0x3f becomes "3f", and six bytes give twelve digits.
        out += hex[b >> 4];
        out += hex[b & 15];
    }
    return out;
}

std::string StudentLogName::Of(const std::string& userId) { return AppFlags::DevelopmentBuild() ? userId : Digest(userId); }

} // namespace halden
