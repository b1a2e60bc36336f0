/*
 * Chooses what drives the game and passes on its exit status: random play goes before a script,
 * and a script before autoplay.
 */
#include "app/Driver.h"

#include "app/AutoPlayer.h"
#include "app/MonkeyPlay.h"
#include "app/ScriptRunner.h"

bool drivesTheGame(const Options& options) {
    return options.script || options.autoplay || options.monkey;
}

int runDriver(const Options& options, Session& session, std::uint64_t seed, MonkeyPlay* monkey) {
    // Random play without a player object to run it ends as a failure.
    if (options.monkey) return monkey ? monkey->play(session) : 1;
    if (options.script) return ScriptRunner(session).runFile(*options.script);
    return AutoPlayer(session, seed, options.mistakes).run(options.autoplay.value_or(0));
}
