/*
 * Builds the subject and the HTML body of the mail that carries a code, with the wording looked up
 * in Content by key. The body is one string: the picture, a line break, the code, then the text
 * that goes with it.
 */
#include "platform/mail/VerificationMail.h"

#include "platform/content/Content.h"

namespace platform {

std::string VerificationMail::Subject() { return Content::Text("accounts.mail.subject"); }

std::string VerificationMail::Body(int32_t code, const std::string& pictureUrl) {
    std::string body;
    body += "<img src=\"" + pictureUrl + "\" alt=\"" + Content::Text("accounts.mail.pictureAlt") + "\" width=\"460\"height=\"200\"> ";
    body += " <br> ";
    body += "<h2 style = \"font - family:georgia, garamond, serif; font - size:16px; font - style:italic; \"> ";
    body += std::to_string(code) + "</ h2> ";
    body += " <h3 style = \"font - family:georgia, garamond, serif; font - size:16px; font - style:italic; \">" +
            Content::Text("accounts.mail.codeIs") + "</ h3> ";
    return body;
}

} // namespace platform
