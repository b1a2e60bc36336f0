// The package-name check that decides whether a store link is ever opened, by either application.

#include "FuzzTarget.h"
#include "platform/StoreLink.h"

#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view name(reinterpret_cast<const char*>(data), size);
    if (!platform::StoreLink::isPackageName(name)) return 0;
    // A name taken has nothing a URL or a shell could read as more than a name.
    for (char c : name)
        if (!(c == '.' || c == '_' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') ||
              (c >= 'A' && c <= 'Z')))
            std::abort();
    if (name.front() == '.' || name.back() == '.') std::abort();
    return 0;
}
