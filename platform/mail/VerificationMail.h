#pragma once
// VerificationMail: the subject and HTML body of the mail that carries a sign-up code. The app
// (EmailSender) and the cloud service (server/) send the same mail, with the texts of
// assets/content/accounts.json.

#include <cstdint>
#include <string>

namespace platform {

class VerificationMail {
public:
    static std::string Subject();
    // The five pieces of the body, as they stand, with `code` in the fourth.
    static std::string Body(int32_t code, const std::string& pictureUrl);
};

} // namespace platform
