#pragma once
// CurlLibrary: libcurl, opened on the first transfer (mail, download, sign-in) instead of being
// linked into the app: it and the libraries it pulls in (TLS, Kerberos, LDAP, SSH...) are not
// loaded before the first frame. Everything in the app that speaks through libcurl calls it through
// Curl(); libcurl's global set-up runs once, right after loading.
//
// When libcurl cannot be loaded (or lacks a function) Ok() is false and Error() says why (also
// logged once); the callers then fail the request the way a network failure fails it.

// The calls go through pointers, so libcurl's type-checking macros (which name the real functions)
// are left out.
#define CURL_DISABLE_TYPECHECK 1
#include <curl/curl.h>

#include <string>

namespace platform {

struct CurlLibrary {
    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_version_info) version_info = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_perform) easy_perform = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_free) free = nullptr;
    decltype(&curl_slist_append) slist_append = nullptr;
    decltype(&curl_slist_free_all) slist_free_all = nullptr;
    decltype(&curl_url) url = nullptr;
    decltype(&curl_url_set) url_set = nullptr;
    decltype(&curl_url_get) url_get = nullptr;
    decltype(&curl_url_cleanup) url_cleanup = nullptr;
    decltype(&curl_multi_init) multi_init = nullptr;
    decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&curl_multi_perform) multi_perform = nullptr;
    decltype(&curl_multi_poll) multi_poll = nullptr;
    decltype(&curl_multi_wakeup) multi_wakeup = nullptr;
    decltype(&curl_multi_info_read) multi_info_read = nullptr;
    decltype(&curl_multi_cleanup) multi_cleanup = nullptr;

    bool Ok() const { return error.empty(); }
    const std::string& Error() const { return error; }

    // The library, loaded and set up on the first call (thread-safe).
    static const CurlLibrary& Get();

    std::string error;
};

inline const CurlLibrary& Curl() { return CurlLibrary::Get(); }

} // namespace platform
