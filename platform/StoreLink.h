#pragma once
// A link to the Android app store's page of a game: "market://details?id=" followed by its package
// name. Both applications open one only when the name is a valid Android package name, so a name
// from outside (the cross-promotion feed) can never carry more than a name to the system.

#include <optional>
#include <string>
#include <string_view>

namespace platform {

class StoreLink {
public:
    static constexpr std::string_view prefix = "market://details?id=";

    // The store link of a package, whatever the name (opening it is what checks the name).
    static std::string to(std::string_view package);
    // The text after the prefix when the URI is a store link; nothing otherwise.
    static std::optional<std::string_view> packageOf(std::string_view uri);
    // Letters, digits and underscores in at least two dot-separated parts, each starting with a
    // letter ("com.tinct.game").
    static bool isPackageName(std::string_view name);
};

} // namespace platform
