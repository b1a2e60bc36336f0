/*
 * Chooses between the script runner and the built-in player from the options; a script wins when
 * both are set.
 */
#include "app/Driver.h"

#include "app/AutoPlayer.h"
#include "app/ScriptRunner.h"

bool drivesTheGame(const Options& options) {
    return options.script || options.autoplay;
}

int runDriver(const Options& options, Session& session, std::uint64_t seed) {
    if (options.script) return ScriptRunner(session).runFile(*options.script);
    return AutoPlayer(session, seed, options.mistakes).run(options.autoplay.value_or(0));
}
