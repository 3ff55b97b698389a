/*
 * Turns a message into MIME text and picks the backend that delivers it. ComposeMimeMessage checks
 * both addresses first, because they go into the headers as they are, then writes the headers, a
 * blank line and the quoted-printable body. The subject takes its own path through
 * EncodeHeaderText, which has to count the header name in its line length. The encoders keep
 * nothing between calls.
 */
#include "platform/mail/MailSender.h"

#include "platform/mail/OutboxMailSender.h"
#include "platform/mail/SmtpMailSender.h"

#include <fmt/format.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <cassert>
#include <ctime>

namespace platform {

namespace {

constexpr size_t kMaxLineLength = 76;

std::string Base64(std::string_view bytes) {
    // Every started group of 3 bytes becomes 4 characters: 5 bytes give 4 * (7 / 3) = 8.
    // EVP_EncodeBlock also writes a closing NUL, which falls on the string's own terminator and is
    // not counted in `n`.
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                            reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(static_cast<size_t>(n));
    return out;
}

std::string RandomHex(size_t byteCount) {
    std::string raw(byteCount, '\0');
    [[maybe_unused]] int ok = RAND_bytes(reinterpret_cast<unsigned char*>(raw.data()), static_cast<int>(byteCount));
    assert(ok == 1 && "the system's random source failed");
    std::string out;
    for (unsigned char c : raw) out += fmt::format("{:02x}", c);
    return out;
}

// The number of bytes of the UTF-8 character that starts at `text[i]`; a stray byte counts as one.
size_t CharacterLength(std::string_view text, size_t i) {
    auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte tells the length: 0xC3 gives 2, 0xE2 gives 3. The minimum below keeps a
    // character cut off at the end of the text from reaching past it.
    size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF8 ? 4 : 1;
    return std::min(length, text.size() - i);
}

// RFC 5322 date in UTC. The names are spelled out because strftime's %a and %b follow the
// process locale, and the app runs in Spanish.
std::string MailDate(std::time_t now) {
    static constexpr std::array<const char*, 7> days{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr std::array<const char*, 12> months{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::tm utc{};
    gmtime_r(&now, &utc);
    return fmt::format("{}, {:02} {} {} {:02}:{:02}:{:02} +0000", days[utc.tm_wday], utc.tm_mday,
                       months[utc.tm_mon], 1900 + utc.tm_year, utc.tm_hour, utc.tm_min, utc.tm_sec);
}

bool IsAtext(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    return std::string_view("!#$%&'*+-/=?^_`{|}~").find(c) != std::string_view::npos;
}

// Checks characters, length and empty labels only; a name without a dot, such as "localhost",
// passes.
bool IsValidDomain(std::string_view domain) {
    if (domain.empty() || domain.size() > 253 || domain.front() == '.' || domain.back() == '.') return false;
    char previous = '\0';
    for (char c : domain) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
        if (!ok || (c == '.' && previous == '.')) return false;
        previous = c;
    }
    return true;
}

} // namespace

// The wording of the error is the signal, so the texts of recipient failures, like the one in
// ComposeMimeMessage, must keep this beginning.
bool IsRecipientRefused(std::string_view errorText) { return errorText.starts_with("the recipient address"); }

bool IsValidMailAddress(std::string_view address) {
    if (address.size() > 254) return false;
    size_t at = address.find('@');
    // `at` is also the length of the local part. A second '@' ends up in the domain, where
    // IsValidDomain refuses it.
    if (at == std::string_view::npos || at == 0 || at > 64) return false;
    std::string_view local = address.substr(0, at);
    if (local.front() == '.' || local.back() == '.') return false;
    for (char c : local)
        if (!IsAtext(c) && c != '.') return false;
    return IsValidDomain(address.substr(at + 1));
}

std::string EncodeHeaderText(std::string_view text, size_t headerNameLength) {
    std::string clean(text);
    for (char& c : clean)
        if (c == '\r' || c == '\n' || c == '\t') c = ' ';

    // Text containing "=?" is encoded even when it is plain ASCII, because a mail reader could
    // take it for an encoded word.
    bool plain = clean.size() + headerNameLength <= kMaxLineLength && clean.find("=?") == std::string::npos;
    for (char c : clean)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E) plain = false;
    if (plain) return clean;

    // "=?UTF-8?B?" + base64 + "?=" on a line of at most 76 characters: the first word shares its
    // line with the header name, the others follow a folding space.
    constexpr size_t kWordOverhead = 12;
    // Base64 makes 4 characters of 3 bytes, so the budget is a multiple of 3: after "Subject: "
    // the room is 76 - 9 - 12 = 55, which holds 55 / 4 * 3 = 39 bytes. The floor of 12 fits at
    // least one whole character even when a long header name leaves no room, so the loop below
    // always advances.
    auto bytesFor = [](size_t room) { return std::max<size_t>(room / 4 * 3, 12); };
    size_t firstRoom = kMaxLineLength > headerNameLength + kWordOverhead ? kMaxLineLength - headerNameLength - kWordOverhead : 0;
    size_t budget = bytesFor(firstRoom);

    std::string out;
    size_t i = 0;
    while (i < clean.size()) {
        size_t end = i;
        while (end < clean.size()) {
            size_t length = CharacterLength(clean, end);
            if (end + length - i > budget) break;
            end += length;
        }
        // Readers drop the white space between neighbouring encoded words, so this fold adds no
        // space to the decoded text.
        if (!out.empty()) out += "\r\n ";
        out += "=?UTF-8?B?" + Base64(std::string_view(clean).substr(i, end - i)) + "?=";
        i = end;
        budget = bytesFor(kMaxLineLength - 1 - kWordOverhead);
    }
    return out;
}

std::string EncodeQuotedPrintable(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    size_t lineLength = 0;
    // Soft breaks keep every line, with its trailing "=", within 76 characters.
    auto append = [&](std::string_view token) {
        // Only 75 characters are filled, which leaves one for the "=". A token moves as a whole:
        // at length 73 an escape of 3 would reach 76, so it starts the next line and is never
        // split.
        if (lineLength + token.size() > kMaxLineLength - 1) {
            out += "=\r\n";
            lineLength = 0;
        }
        out += token;
        lineLength += token.size();
    };
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            // CRLF counts as one break; a lone CR or LF is one too.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            out += "\r\n";
            lineLength = 0;
            continue;
        }
        auto byte = static_cast<unsigned char>(c);
        // White space at the end of a line may be stripped on the way, so it is escaped there: "a
        // " becomes "a=20".
        bool atLineEnd = i + 1 == text.size() || text[i + 1] == '\r' || text[i + 1] == '\n';
        // Also true when the next character would be pushed over by a soft break: at length 75 a
        // dot would open the new line, so it is written as "=2E".
        bool startsLine = lineLength == 0 || lineLength + 1 > kMaxLineLength - 1;
        bool literal = (byte >= 33 && byte <= 126 && c != '=' && !(c == '.' && startsLine)) ||
                       ((c == ' ' || c == '\t') && !atLineEnd);
        if (literal) {
            append(std::string_view(&c, 1));
        } else {
            char encoded[3] = {'=', kHex[byte >> 4], kHex[byte & 0x0F]};
            append(std::string_view(encoded, 3));
        }
    }
    return out;
}

engine::Result<std::string> ComposeMimeMessage(const MailMessage& message) {
    // An empty `from` fails here, so the default sender must be filled in before this call.
    if (!IsValidMailAddress(message.from)) return engine::Result<std::string>::Failure("the sender address is not valid");
    if (!IsValidMailAddress(message.to)) return engine::Result<std::string>::Failure("the recipient address is not valid");

    std::string domain = message.from.substr(message.from.find('@') + 1);
    std::string text;
    text += "Date: " + MailDate(std::time(nullptr)) + "\r\n";
    text += "From: " + message.from + "\r\n";
    text += "To: " + message.to + "\r\n";
    // 9 is the length of "Subject: ".
    text += "Subject: " + EncodeHeaderText(message.subject, 9) + "\r\n";
    text += "Message-ID: <" + RandomHex(16) + "@" + domain + ">\r\n";
    text += "MIME-Version: 1.0\r\n";
    text += "Content-Type: text/html; charset=UTF-8\r\n";
    text += "Content-Transfer-Encoding: quoted-printable\r\n";
    text += "\r\n";
    std::string body = EncodeQuotedPrintable(message.htmlBody);
    text += body;
    // The message must end with a line break. A soft one adds nothing to the decoded body, so
    // that it reads back exactly as given; it fits, since the encoder leaves lines of at most
    // 75 characters.
    if (!body.ends_with("\r\n")) text += "=\r\n";
    return text;
}

std::unique_ptr<MailSender> MailSender::Create(const MailSettings& settings, const std::filesystem::path& dataFolder) {
    if (!settings.host.empty()) return std::make_unique<SmtpMailSender>(settings);
    OutboxMailSenderOptions options{.folder = dataFolder / "outbox"};
    // With neither a sender address nor an account in the settings, the outbox keeps the default
    // of its own options.
    if (!settings.DefaultFrom().empty()) options.senderAddress = settings.DefaultFrom();
    return std::make_unique<OutboxMailSender>(std::move(options));
}

} // namespace platform
