/*
 * Writes an AuthError as one line of text and reads it back, so that its code survives in a
 * failure that carries only text. Both directions use kPrefix and kNames, so the names must stay
 * unique.
 */
#include "platform/signin/AuthError.h"

#include <array>
#include <utility>

namespace platform {

namespace {

constexpr std::string_view kPrefix = "auth/";

// A code without a row here is written as "Unknown" and loses its meaning when read back.
constexpr std::array<std::pair<AuthErrorCode, std::string_view>, 11> kNames{{
    {AuthErrorCode::Cancelled, "Cancelled"},
    {AuthErrorCode::TimedOut, "TimedOut"},
    {AuthErrorCode::NotConfigured, "NotConfigured"},
    {AuthErrorCode::SignInRequired, "SignInRequired"},
    {AuthErrorCode::InvalidState, "InvalidState"},
    {AuthErrorCode::InvalidToken, "InvalidToken"},
    {AuthErrorCode::ProviderError, "ProviderError"},
    {AuthErrorCode::NetworkError, "NetworkError"},
    {AuthErrorCode::BrowserError, "BrowserError"},
    {AuthErrorCode::Internal, "Internal"},
    {AuthErrorCode::Unknown, "Unknown"},
}};

} // namespace

std::string_view AuthError::CodeName(AuthErrorCode code) {
    for (const auto& [c, name] : kNames)
        if (c == code) return name;
    return "Unknown";
}

std::string AuthError::ToText() const {
    std::string text(kPrefix);
    text += CodeName(code);
    text += ": ";
    text += message;
    return text;
}

AuthError AuthError::FromText(std::string_view text) {
    if (text.starts_with(kPrefix)) {
        std::string_view rest = text.substr(kPrefix.size());
        // Splits at the first ": " only, so the message may contain more of them: "auth/TimedOut:
        // step 2: no answer" gives TimedOut and "step 2: no answer".
        size_t colon = rest.find(": ");
        if (colon != std::string_view::npos) {
            std::string_view name = rest.substr(0, colon);
            for (const auto& [c, n] : kNames)
                if (n == name) return AuthError{c, std::string(rest.substr(colon + 2))};
        }
    }
    // Also reached for a prefixed text with an unlisted name or no ": "; the whole text is kept,
    // prefix included.
    return AuthError{AuthErrorCode::Unknown, std::string(text)};
}

std::string AuthErrorText(AuthErrorCode code, std::string_view message) {
    return AuthError{code, std::string(message)}.ToText();
}

} // namespace platform
