#pragma once
// A shared library opened while the game runs rather than linked into it, so that a start does
// not load it (and everything under it) before its first frame. Opened once and kept for the run:
// nothing of it is ever unloaded, so the functions found in it stay valid.

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class SharedLibrary {
public:
    // The first of `names` (file names, or paths) that loads; nothing, with the loader's reason
    // for the last one in `error`, when none does.
    static std::optional<SharedLibrary> open(std::initializer_list<const char*> names, std::string& error);

    // Sets `function` to the library's function of that name, or to null; the first name not
    // found is kept for missing().
    template <class F> void find(const char* name, F& function) {
        function = reinterpret_cast<F>(address(name));
        if (!function && missing_.empty()) missing_ = name;
    }
    // The first function find() did not find; empty when it found them all.
    const std::string& missing() const { return missing_; }
    // The name it was opened by.
    const std::string& name() const { return name_; }

private:
    SharedLibrary(void* handle, std::string name) : handle_(handle), name_(std::move(name)) {}
    void* address(const char* function) const;

    void* handle_;
    std::string name_;
    std::string missing_;
};

// What `load` made on the first call for this `Library` (from any thread), kept for the run; null
// with the reason in `error` when it failed.
template <class Library>
const Library* loadOnce(std::unique_ptr<Library> (*load)(std::string& error), std::string& error) {
    static std::string fault;
    static const std::unique_ptr<Library> library = load(fault);
    if (!library) error = fault;
    return library.get();
}

} // namespace engine
