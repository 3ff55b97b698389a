#pragma once
// SystemBrowser: shows a provider's sign-in page in the student's own browser.
//
// The sign-in happens in the browser the student already trusts (and may already be signed in
// to), never inside the app, so the app never sees the password. The page is handed to the
// program that opens addresses, the same as every other link of the app (the setting
// "urlOpener.command", default "xdg-open", read when the browser is made), as its single
// argument, started without a shell; the opener's exit is collected in the background.
//
// Tests derive from this class and override Open() to fetch the page themselves.
// Open() may be called on a worker thread and must not block on the page being loaded.

#include "engine/core/Result.h"

#include <string>

namespace platform {

struct SystemBrowserOptions {
    std::string command; // looked up on PATH; empty: the "urlOpener.command" setting
};

class SystemBrowser {
public:
    explicit SystemBrowser(SystemBrowserOptions options = {});
    virtual ~SystemBrowser() = default;

    // Opens an http(s) address. Fails when the address is not one, or the opener cannot start.
    virtual engine::Result<void> Open(const std::string& url);

private:
    SystemBrowserOptions options_;
};

} // namespace platform
