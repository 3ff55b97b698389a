#pragma once
// AuthError: why a sign-in did not give a user.
//
// Sign-in results travel as engine::Future<T>, whose failures are plain texts. A sign-in error
// is written into that text with a stable prefix, "auth/<Code>: <message>", so that a caller
// can tell a cancellation from a failure without string matching of its own:
//
//     if (AuthError::FromText(result.ErrorText()).code == AuthErrorCode::Cancelled) ...
//
// A text without the prefix (for instance "abandoned" from a dropped promise) reads back as
// AuthErrorCode::Unknown with the whole text as its message.
//
// Messages never contain codes, tokens, secrets or the state and nonce of a sign-in: they are
// logged and may be shown in the log lines the sign-in screens write.

#include <string>
#include <string_view>

namespace platform {

enum class AuthErrorCode {
    Cancelled,      // the student declined or closed the provider's page (access_denied)
    TimedOut,       // no answer from the browser within the sign-in time limit
    NotConfigured,  // the provider has no client id in the settings, or is unknown
    SignInRequired, // a silent sign-in found no remembered, still-valid session
    InvalidState,   // the redirect's state does not belong to this sign-in
    InvalidToken,   // the ID token failed a check (signature, issuer, audience, expiry, nonce)
    ProviderError,  // the provider refused (an error redirect, a refused code exchange)
    NetworkError,   // the provider could not be reached or answered something unreadable
    BrowserError,   // the system browser could not be started
    Internal,       // this device could not do its part (random numbers, sockets)
    Unknown,        // a failure text that did not come from the sign-in code
};

struct AuthError {
    AuthErrorCode code = AuthErrorCode::Unknown;
    std::string message;

    // The stable name of a code: "Cancelled", "TimedOut", ... (also the status name that the
    // sign-in screens log).
    static std::string_view CodeName(AuthErrorCode code);

    // "auth/<Code>: <message>".
    std::string ToText() const;
    static AuthError FromText(std::string_view text);

    // The name of this error's code.
    std::string_view StatusName() const { return CodeName(code); }
};

// Shorthand for AuthError{code, message}.ToText().
std::string AuthErrorText(AuthErrorCode code, std::string_view message);

} // namespace platform
