/*
 * Opens libcurl at run time and fills a table of function pointers that stays the same for the
 * rest of the process. Load() goes through three steps in order: open the library, bind each
 * function, run the global set-up. Whichever step fails leaves its text in `error`, and that
 * string is also the status, since Ok() only tests whether it is empty. Callers therefore check
 * Ok() before they use a pointer from Get().
 */
#include "platform/http/CurlLibrary.h"

#include "engine/core/Log.h"
#include "engine/core/SharedLibrary.h"

namespace platform {

namespace {

CurlLibrary Load() {
    CurlLibrary c;
    const engine::SharedLibrary* lib = engine::SharedLibrary::Open("libcurl.so.4", &c.error);
    if (!lib) return c;
    // The && chain stops at the first function that cannot be bound, so `error` tells of that one
    // and the pointers after it stay null.
    const bool bound = lib->Bind(c.global_init, "curl_global_init", &c.error) &&
                       lib->Bind(c.version_info, "curl_version_info", &c.error) &&
                       lib->Bind(c.easy_init, "curl_easy_init", &c.error) &&
                       lib->Bind(c.easy_setopt, "curl_easy_setopt", &c.error) &&
                       lib->Bind(c.easy_getinfo, "curl_easy_getinfo", &c.error) &&
                       lib->Bind(c.easy_perform, "curl_easy_perform", &c.error) &&
                       lib->Bind(c.easy_cleanup, "curl_easy_cleanup", &c.error) &&
                       lib->Bind(c.easy_strerror, "curl_easy_strerror", &c.error) &&
                       lib->Bind(c.free, "curl_free", &c.error) &&
                       lib->Bind(c.slist_append, "curl_slist_append", &c.error) &&
                       lib->Bind(c.slist_free_all, "curl_slist_free_all", &c.error) &&
                       lib->Bind(c.url, "curl_url", &c.error) &&
                       lib->Bind(c.url_set, "curl_url_set", &c.error) &&
                       lib->Bind(c.url_get, "curl_url_get", &c.error) &&
                       lib->Bind(c.url_cleanup, "curl_url_cleanup", &c.error) &&
                       lib->Bind(c.multi_init, "curl_multi_init", &c.error) &&
                       lib->Bind(c.multi_add_handle, "curl_multi_add_handle", &c.error) &&
                       lib->Bind(c.multi_remove_handle, "curl_multi_remove_handle", &c.error) &&
                       lib->Bind(c.multi_perform, "curl_multi_perform", &c.error) &&
                       lib->Bind(c.multi_poll, "curl_multi_poll", &c.error) &&
                       lib->Bind(c.multi_wakeup, "curl_multi_wakeup", &c.error) &&
                       lib->Bind(c.multi_info_read, "curl_multi_info_read", &c.error) &&
                       lib->Bind(c.multi_cleanup, "curl_multi_cleanup", &c.error);
    if (!bound) return c;
    // Never cleaned up: transfers may still be winding down while the process exits.
    if (c.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        // All pointers are set by now, so only this text makes Ok() false; a null check on a
        // pointer would miss this failure.
        c.error = "libcurl could not start";
        engine::LogError(c.error);
    }
    return c;
}

} // namespace

const CurlLibrary& CurlLibrary::Get() {
    // The first call runs Load() while concurrent callers wait for it. A failed load is kept too,
    // so it is not tried again before the app restarts.
    static const CurlLibrary library = Load();
    return library;
}

} // namespace platform
