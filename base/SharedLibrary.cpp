#include "base/SharedLibrary.h"

#include <dlfcn.h>

namespace engine {

std::optional<SharedLibrary> SharedLibrary::open(std::initializer_list<const char*> names,
                                                 std::string& error) {
    for (const char* name : names) {
        // Its own functions only: what it needs from elsewhere comes with it, and nothing of it
        // shadows what the game already has.
        if (void* handle = dlopen(name, RTLD_NOW | RTLD_LOCAL)) return SharedLibrary(handle, name);
        const char* why = dlerror();
        error = why ? why : std::string("cannot load ") + name;
    }
    return std::nullopt;
}

void* SharedLibrary::address(const char* function) const {
    return dlsym(handle_, function);
}

} // namespace engine
