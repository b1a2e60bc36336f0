#include "app/program/DriverChoice.h"

#include "app/driver/LevelStartWatch.h"
#include "app/driver/ScriptRunner.h"
#include "app/play/AutoPlayer.h"
#include "app/play/MonkeyPlay.h"
#include "app/play/Output.h"
#include "app/play/Session.h"
#include "platform/PreferenceStore.h"

#include <memory>
#include <utility>

namespace {

// --level-lines: a line as each level starts, and the first level that starts with other counts
// than the first one, said at once.
std::shared_ptr<LevelStartWatch> printLevelLines(Session& session) {
    auto watch = std::make_shared<LevelStartWatch>();
    session.afterFrame = [&session, watch, before = std::move(session.afterFrame)] {
        if (before) before();
        const bool agreed = watch->mismatch().empty();
        auto start = watch->look(session.engine, session.prefs.getInt("Level"));
        if (!start) return;
        printLine(start->describe());
        if (agreed && !watch->mismatch().empty()) printLine("level lines: " + watch->mismatch());
    };
    return watch;
}

} // namespace

bool drivesTheGame(const Options& options) {
    return options.script || options.autoplay || options.monkey;
}

int runDriver(const Options& options, Session& session, std::uint64_t seed, MonkeyPlay* monkey) {
    if (options.monkey) return monkey ? monkey->play(session) : 1;
    const auto watch = options.levelLines ? printLevelLines(session) : nullptr;
    const int status = options.script
                           ? ScriptRunner(session).runFile(*options.script)
                           : AutoPlayer(session, seed, options.mistakes).run(options.autoplay.value_or(0));
    // Something the levels left behind fails the run, which played as it should otherwise.
    if (status == 0 && watch && !watch->mismatch().empty()) return 1;
    return status;
}
