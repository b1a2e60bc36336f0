# The web build's one place for where things go and how the libraries are compiled: sourced by
# scripts/web-libs.sh and scripts/web-build.sh, which hands the prefix to the game's own build (the
# web preset), so the libraries and the code linked against them never disagree on a flag.
#
# WEB_JOBS: parallel jobs (default: every core).

web_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# The sources as apt-get source unpacks them, the build trees, and the prefix the libraries are
# installed in (include/, lib/, lib/cmake/, lib/pkgconfig/), one stamp per library beside it.
WEB_DEPS="$web_root/build/web-deps"
WEB_PREFIX="$WEB_DEPS/prefix"

# -O2 for the libraries; the size of the page is settled at its link (-O2 or -Oz there).
# The game throws C++ exceptions in a few places: Emscripten catches them only in code compiled
# and linked with -fexceptions (its prebuilt libc++ has that variant; no wasm-native one), so all
# C++ takes it. The C libraries are the same either way.
# No -pthread anywhere: a page that is not cross-origin isolated has no shared memory, so no
# threads; a single object built with -pthread would make the link refuse the rest.
WEB_CFLAGS="-O2"
WEB_CXXFLAGS="-O2 -fexceptions"
WEB_LDFLAGS="-O2 -fexceptions"

WEB_JOBS="${WEB_JOBS:-$(nproc)}"

# Emscripten's JavaScript optimizer (any link above -O0) needs Debian's acorn (package
# node-acorn, in /usr/share/nodejs), where a node that is not Debian's own does not look.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

# Node as it must run this Emscripten's programs (a configure check that runs one, a test): the
# loader fetches the .wasm with fetch() wherever fetch() exists, and node's takes no file path.
WEB_NODE="$(command -v node || echo node);--no-experimental-fetch"
