#include "platform/http/CurlLibrary.h"

#include <SDL.h>

#include <memory>

namespace platform {
namespace {

// Its name on Debian and most Linux systems, then the plain one.
constexpr const char* names[] = {"libcurl.so.4", "libcurl-gnutls.so.4", "libcurl.so"};

template <class F> void find(void* library, const char* name, F& function, std::string& missing) {
    function = reinterpret_cast<F>(SDL_LoadFunction(library, name));
    if (!function && missing.empty()) missing = name;
}

std::unique_ptr<CurlLibrary> loadOnce(std::string& error) {
    void* library = nullptr;
    for (const char* name : names)
        if ((library = SDL_LoadObject(name))) break;
    if (!library) {
        error = std::string("cannot load libcurl: ") + SDL_GetError();
        return nullptr;
    }
    auto c = std::make_unique<CurlLibrary>();
    std::string missing;
    find(library, "curl_easy_init", c->easy_init, missing);
    find(library, "curl_easy_setopt", c->easy_setopt, missing);
    find(library, "curl_easy_getinfo", c->easy_getinfo, missing);
    find(library, "curl_easy_strerror", c->easy_strerror, missing);
    find(library, "curl_easy_cleanup", c->easy_cleanup, missing);
    find(library, "curl_multi_init", c->multi_init, missing);
    find(library, "curl_multi_setopt", c->multi_setopt, missing);
    find(library, "curl_multi_add_handle", c->multi_add_handle, missing);
    find(library, "curl_multi_remove_handle", c->multi_remove_handle, missing);
    find(library, "curl_multi_perform", c->multi_perform, missing);
    find(library, "curl_multi_poll", c->multi_poll, missing);
    find(library, "curl_multi_wakeup", c->multi_wakeup, missing);
    find(library, "curl_multi_info_read", c->multi_info_read, missing);
    find(library, "curl_multi_cleanup", c->multi_cleanup, missing);
    decltype(&::curl_global_init) globalInit = nullptr;
    decltype(&::curl_version_info) versionInfo = nullptr;
    find(library, "curl_global_init", globalInit, missing);
    find(library, "curl_version_info", versionInfo, missing);
    if (!missing.empty()) {
        error = "libcurl has no " + missing;
        SDL_UnloadObject(library);
        return nullptr;
    }
    // Other threads are running by now (sound, the ad network, analytics): the set-up must be one
    // that may run beside them, which libcurl says of itself since 7.84.
    const curl_version_info_data* version = versionInfo(CURLVERSION_NOW);
    if (!(version->features & CURL_VERSION_THREADSAFE)) {
        error = std::string("libcurl ") + version->version + " cannot be set up while other threads run";
        SDL_UnloadObject(library);
        return nullptr;
    }
    if (globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        error = "libcurl's set-up failed";
        SDL_UnloadObject(library);
        return nullptr;
    }
    return c; // the library stays loaded for the run
}

} // namespace

const CurlLibrary* CurlLibrary::load(std::string& error) {
    static std::string fault;
    static const std::unique_ptr<CurlLibrary> curl = loadOnce(fault);
    if (!curl) error = fault;
    return curl.get();
}

} // namespace platform
