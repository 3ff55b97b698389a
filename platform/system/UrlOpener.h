#pragma once
// UrlOpener: hands an address to the desktop, which opens it with whatever handles it (the
// browser, a messaging app, a dialler).
//
// Accepted: "tel:" / "tel://" followed by a phone number, and "http://" / "https://" addresses
// with a host (the messaging service's click-to-chat links are https). Everything else (file:,
// javascript:, addresses without a scheme, control characters, broken UTF-8) is refused and
// logged. Blanks are allowed: a chat link may carry its message unencoded.
//
// The opener program (Options::command, else the setting "urlOpener.command", else xdg-open)
// is started with posix_spawnp and gets the address as its one and only argument: no shell
// reads it, so blanks, ";" or "$(...)" in an address are just characters. The child is reaped
// by a small waiting thread; the main thread never blocks on it.
//
// Every call is logged, without the parts that may carry personal data or secrets: the scheme
// and host of a web address (no path, no query), only the scheme of a phone link.
//
// Main thread only.

#include "engine/core/Future.h"
#include "engine/core/Result.h"

#include <string>
#include <string_view>

namespace platform {

class UrlOpener {
public:
    struct Options {
        std::string command; // empty: the "urlOpener.command" setting, default "xdg-open"
    };

    UrlOpener() : UrlOpener(Options{}) {}
    explicit UrlOpener(Options options);

    static UrlOpener& Instance();

    // Starts the opener. The future succeeds when the opener exits with status 0 and fails
    // when the address is refused, the opener cannot start, or it exits with another status;
    // the failure is logged once. Callers that do not care may drop the future.
    engine::Future<void> OpenURL(std::string_view address);

    // Whether OpenURL would accept the address (the failure text says why not).
    static engine::Result<void> Check(std::string_view address);
    // What the log says about an address: "https://api.whatsapp.com", "tel:".
    static std::string Describe(std::string_view address);

private:
    std::string Command() const;

    Options options_;
};

} // namespace platform
