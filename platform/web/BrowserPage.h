#pragma once
// The page around the game, as the game's program needs it (its script is tinct-page.js): whether
// this tab may write the progress (no other tab of the game holds the site's lock), the tab
// being hidden and shown again, the browser's back gesture, and the plain page shown once the
// game has quit.
//
// The back gesture and Escape are the back key: the page keeps one history entry of its own in
// front, so the browser's back takes that entry away instead of leaving; the page puts it back
// and the game gets the back key (SDLK_AC_BACK) through SDL's queue, as a phone's back key comes.

#include <functional>
#include <string>

namespace platform {

class BrowserPage {
public:
    // Whether this tab holds the site's lock on the game's progress: false in a second tab.
    static bool holdsProgressLock();
    // Called at once as the tab is hidden (true) and shown again (false): a hidden tab gets no
    // display frames, so the game's loop would only hear of it when it comes back.
    static void onVisibility(std::function<void(bool hidden)> call);
    // The value of a parameter in the page's address (?seed=7 gives "7" for "seed"); empty when
    // it is not there. Outside text: the caller checks it.
    static std::string addressParameter(const char* name);
    // Stops listening for the back gesture and shows "Thanks for playing" with a way to start
    // again in place of the game.
    static void showQuitPage();
};

} // namespace platform
