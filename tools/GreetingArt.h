#pragma once
// The level-complete greetings: a word in block letters on a ribbon, with stars, 512 x 256 each:
// greeting_great, greeting_awesome, greeting_super, greeting_wow.

#include <filesystem>

class GreetingArt {
public:
    static bool write(const std::filesystem::path& folder);
};
