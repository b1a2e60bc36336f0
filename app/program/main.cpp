// tinct: the colour-layering puzzle game.

#include "app/program/Options.h"
#include "app/program/Program.h"

#include <cstdio>

int main(int argc, char** argv) {
    const OptionsParse parsed = parseOptions(argc, argv);
    // A parse error comes before help and version: it goes to stderr with status 2.
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "tinct: %s\nTry 'tinct --help' for the options.\n", parsed.error.c_str());
        return 2;
    }
    // With both help and version set, only the usage text prints.
    if (parsed.options.help) {
        std::fputs(usageText().c_str(), stdout);
        return 0;
    }
    if (parsed.options.version) {
        std::printf("tinct %s\n", TINCT_VERSION);
        return 0;
    }
    return runGame(parsed.options);
}
