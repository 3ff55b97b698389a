// The verification mail: addresses, subject and body from the input (fields split by NUL bytes)
// are composed or refused; a composed message never carries a bare line break from a field into
// its headers.
#include "platform/mail/MailSender.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string parts[4];
    for (int i = 0, start = 0; i < 4; ++i) {
        size_t end = text.find('\0', start);
        parts[i] = std::string(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = static_cast<int>(end + 1);
    }
    platform::MailMessage message{.from = parts[0], .to = parts[1], .subject = parts[2], .htmlBody = parts[3]};
    auto composed = platform::ComposeMimeMessage(message);
    if (!composed) return 0;
    const std::string& mime = composed.Value();
    size_t headersEnd = mime.find("\r\n\r\n");
    if (headersEnd == std::string::npos) std::abort();
    for (size_t i = 0; i < headersEnd; ++i) {
        if (mime[i] == '\n' && (i == 0 || mime[i - 1] != '\r')) std::abort();
        if (mime[i] == '\r' && mime[i + 1] != '\n') std::abort();
    }
    return 0;
}
