#include "platform/http/CurlLibrary.h"

#include "base/SharedLibrary.h"

#include <memory>

namespace platform {
namespace {

std::unique_ptr<CurlLibrary> loadCurlLibrary(std::string& error) {
    // Its name on Debian and most Linux systems, its GnuTLS build's, then the plain one.
    auto library = engine::SharedLibrary::open({"libcurl.so.4", "libcurl-gnutls.so.4", "libcurl.so"}, error);
    if (!library) {
        error = "cannot load libcurl: " + error;
        return nullptr;
    }
    auto c = std::make_unique<CurlLibrary>();
    library->find("curl_easy_init", c->easy_init);
    library->find("curl_easy_setopt", c->easy_setopt);
    library->find("curl_easy_getinfo", c->easy_getinfo);
    library->find("curl_easy_strerror", c->easy_strerror);
    library->find("curl_easy_cleanup", c->easy_cleanup);
    library->find("curl_multi_init", c->multi_init);
    library->find("curl_multi_setopt", c->multi_setopt);
    library->find("curl_multi_add_handle", c->multi_add_handle);
    library->find("curl_multi_remove_handle", c->multi_remove_handle);
    library->find("curl_multi_perform", c->multi_perform);
    library->find("curl_multi_poll", c->multi_poll);
    library->find("curl_multi_wakeup", c->multi_wakeup);
    library->find("curl_multi_info_read", c->multi_info_read);
    library->find("curl_multi_cleanup", c->multi_cleanup);
    decltype(&::curl_global_init) globalInit = nullptr;
    decltype(&::curl_version_info) versionInfo = nullptr;
    library->find("curl_global_init", globalInit);
    library->find("curl_version_info", versionInfo);
    if (!library->missing().empty()) {
        error = "libcurl has no " + library->missing();
        return nullptr;
    }
    // Other threads are running by now (sound, the ad network, analytics): the set-up must be one
    // that may run beside them, which libcurl says of itself since 7.84.
    const curl_version_info_data* version = versionInfo(CURLVERSION_NOW);
    if (!(version->features & CURL_VERSION_THREADSAFE)) {
        error = std::string("libcurl ") + version->version + " cannot be set up while other threads run";
        return nullptr;
    }
    if (globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        error = "libcurl's set-up failed";
        return nullptr;
    }
    return c;
}

} // namespace

const CurlLibrary* CurlLibrary::load(std::string& error) {
    return engine::loadOnce(loadCurlLibrary, error);
}

} // namespace platform
