/*
 * Holds the process's one service table, built on first use.
 */
#include "platform/Services.h"

namespace platform {

Services& services() {
    static Services s;
    return s;
}

} // namespace platform
