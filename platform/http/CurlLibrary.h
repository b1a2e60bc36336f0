#pragma once
// libcurl, loaded while the game runs (SDL_LoadObject) rather than linked into it: libcurl and
// the libraries under it (OpenSSL, GnuTLS, Kerberos, LDAP, SSH and more) would otherwise load and
// relocate before main(), taking megabytes and milliseconds from the start's first frame, which
// downloads nothing. The functions are libcurl's own, as its header declares them; its global
// set-up is done as it loads.

#include <curl/curl.h>

#include <string>

namespace platform {

struct CurlLibrary {
    // The library, loaded and set up on the first call (from any thread) and kept for the run;
    // null with the reason in `error` when it cannot be.
    static const CurlLibrary* load(std::string& error);

    decltype(&::curl_easy_init) easy_init = nullptr;
    decltype(&::curl_easy_setopt) easy_setopt = nullptr;
    decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&::curl_easy_strerror) easy_strerror = nullptr;
    decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&::curl_multi_init) multi_init = nullptr;
    decltype(&::curl_multi_setopt) multi_setopt = nullptr;
    decltype(&::curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&::curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&::curl_multi_perform) multi_perform = nullptr;
    decltype(&::curl_multi_poll) multi_poll = nullptr;
    decltype(&::curl_multi_wakeup) multi_wakeup = nullptr;
    decltype(&::curl_multi_info_read) multi_info_read = nullptr;
    decltype(&::curl_multi_cleanup) multi_cleanup = nullptr;
};

} // namespace platform
