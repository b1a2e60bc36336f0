#pragma once
// The desktop's keyboard shortcuts for the puzzle: 1 to 4 press the colour buttons, Q W E the
// mask buttons, Space taps the dipping object and R presses reset; Enter and Space press Continue
// on the level-complete panel and Play on the menu. A key acts exactly as a
// finger would: it taps the screen at the centre of the control (found by its driver alias, see
// NameResolver), and whatever lies on top there takes the tap. A control that is hidden does
// nothing, and one that cannot be pressed takes the tap and does nothing, as under a finger.

#include <SDL.h>

#include <string>
#include <vector>

namespace engine {
class Engine;
}

class DesktopKeys {
public:
    // The aliases the key presses ("color0", "mask2", "dipper", "reset"), the first that is shown
    // taking it; none for other keys.
    static std::vector<std::string> aliasesFor(SDL_Keycode key);
    // Taps what the key presses, for the engine's next step; false when it presses nothing now
    // (another key, a control that is not in the scene, hidden or off the screen).
    static bool press(engine::Engine& engine, SDL_Keycode key);
};
