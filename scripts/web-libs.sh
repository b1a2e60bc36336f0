#!/usr/bin/env bash
# Builds the libraries of the game's web build with Emscripten, from Debian's own source packages
# (apt-get source; Emscripten's own ports are not in Debian's package), as static libraries into
# build/web-deps/prefix. Each library is built once: its stamp holds a key made of its Debian
# version, the flags of scripts/web-env.sh, its build steps below and the keys of the libraries
# it is built against, so a second run builds nothing, and a new Debian version (a security
# update, say) or a changed flag builds that library and those built on it again.
#
# Usage: scripts/web-libs.sh   (scripts/deps.sh web installs what it needs; make web-libs runs both)
# Prints one line per library: its Debian version, whether it was built or already there, the time.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/web-env.sh"

src_root="$WEB_DEPS/src"
build_root="$WEB_DEPS/build"
stamps="$WEB_DEPS/stamps"
logs="$WEB_DEPS/logs"
mkdir -p "$src_root" "$build_root" "$stamps" "$logs" "$WEB_PREFIX"

for tool in emcc emcmake emconfigure cmake ninja node apt-get dpkg-source; do
    if ! command -v "$tool" >/dev/null; then
        echo "web-libs: $tool is missing; run scripts/deps.sh web" >&2
        exit 1
    fi
done

# As root, apt-get would hand the download to its unprivileged user, who may not write here.
apt_options=(-qq)
if [ "$(id -u)" -eq 0 ]; then
    apt_options+=(-o APT::Sandbox::User=root)
fi

# The version apt-get source would fetch now, as its .dsc names it (no epoch).
debian_version() {
    local dsc
    dsc=$(apt-get source --print-uris "${apt_options[@]}" "$1" 2>/dev/null | awk '$2 ~ /\.dsc$/ { print $2 }')
    if [ -z "$dsc" ]; then
        echo "web-libs: apt-get knows no source package $1; run scripts/deps.sh web (it adds the deb-src entry)" >&2
        return 1
    fi
    dsc=${dsc%.dsc}
    echo "${dsc#"$1"_}"
}

# Fetches and unpacks (Debian's patches applied) a source package once per version; prints the
# folder it unpacked to.
fetch() {
    local package=$1 version=$2
    local into="$src_root/${package}_$version"
    if [ ! -f "$into/.unpacked" ]; then
        rm -rf "$into" && mkdir -p "$into"
        (cd "$into" && apt-get source "${apt_options[@]}" "$package") >"$logs/$package.fetch.log" 2>&1 || {
            tail -n 20 "$logs/$package.fetch.log" >&2
            echo "web-libs: apt-get source $package failed (log: $logs/$package.fetch.log)" >&2
            return 1
        }
        touch "$into/.unpacked"
    fi
    find "$into" -mindepth 1 -maxdepth 1 -type d | head -n 1
}

# Configures, builds and installs one CMake project into the prefix, static and in release (the
# steps chained: a caller's "if" turns set -e off in here). A configure check that runs a program
# (the size of a type, say) runs it under node: emcmake would add --experimental-wasm-threads,
# which today's node refuses, so every such check would read a wrong size; WEB_NODE is named.
web_cmake() {
    local src=$1 build=$2
    shift 2
    emcmake cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_C_FLAGS_RELEASE="$WEB_CFLAGS" -DCMAKE_CXX_FLAGS_RELEASE="$WEB_CXXFLAGS" \
        -DCMAKE_EXE_LINKER_FLAGS="$WEB_LDFLAGS" \
        -DCMAKE_INSTALL_PREFIX="$WEB_PREFIX" -DCMAKE_INSTALL_LIBDIR=lib \
        -DCMAKE_PREFIX_PATH="$WEB_PREFIX" -DCMAKE_FIND_ROOT_PATH="$WEB_PREFIX" \
        -DCMAKE_CROSSCOMPILING_EMULATOR="$WEB_NODE" -DBUILD_SHARED_LIBS=OFF "$@" &&
        cmake --build "$build" -j "$WEB_JOBS" &&
        cmake --install "$build"
}

# zlib's CMake builds a shared library beside the static one under the same name; its own
# configure script builds the static one alone.
build_zlib() {
    (cd "$2" && CFLAGS="$WEB_CFLAGS" emconfigure "$1/configure" --static --prefix="$WEB_PREFIX" &&
        emmake make -j "$WEB_JOBS" install)
}

build_png() {
    web_cmake "$1" "$2" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_EXECUTABLES=OFF -DPNG_TESTS=OFF \
        -DPNG_HARDWARE_OPTIMIZATIONS=OFF -Dld-version-script=OFF
}

# The libjpeg API alone (the game's picture decoder uses it): no TurboJPEG, and no SIMD, which is
# x86 or Arm assembly. Its own GNUInstallDirs takes a relative library folder as one under the
# folder it runs in, so the prefix's is given whole.
build_jpeg() {
    web_cmake "$1" "$2" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF \
        -DCMAKE_INSTALL_LIBDIR="$WEB_PREFIX/lib"
}

# nlohmann-json: headers and their CMake package, nothing to compile.
build_json() {
    web_cmake "$1" "$2" -DJSON_BuildTests=OFF -DJSON_Install=ON
}

# TrueType outlines with zlib for compressed fonts; no shaping, colour bitmaps or other
# compressions (harfbuzz, png, brotli, bzip2).
build_freetype() {
    web_cmake "$1" "$2" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
        -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_BZIP2=ON
}

# Without threads (see web-env.sh): SDL's thread calls then say they are not supported.
build_sdl2() {
    web_cmake "$1" "$2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF
}

build_sdl2_ttf() {
    web_cmake "$1" "$2" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
}

# The game's sounds are WAV files: no external codec, nothing to load at run time.
build_sdl2_mixer() {
    web_cmake "$1" "$2" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
        -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
        -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS= -DSDL2MIXER_WAVE=ON
}

# name, Debian source package, the names it is built against (earlier in the list).
libraries=(
    "zlib zlib"
    "png libpng1.6 zlib"
    "jpeg libjpeg-turbo"
    "json nlohmann-json3"
    "freetype freetype zlib"
    "sdl2 libsdl2"
    "sdl2_ttf libsdl2-ttf sdl2 freetype"
    "sdl2_mixer libsdl2-mixer sdl2"
)

seconds_since() { awk -v a="$1" -v b="$(date +%s.%N)" 'BEGIN { printf "%.1f", b - a }'; }

declare -A keys
summary=()
total_start=$(date +%s.%N)
for entry in "${libraries[@]}"; do
    read -r name package deps <<<"$entry"
    start=$(date +%s.%N)
    version=$(debian_version "$package")
    key_text="$version|$WEB_CFLAGS|$WEB_CXXFLAGS|$WEB_LDFLAGS|$(emcc --version | head -n 1)|$(declare -f "build_$name")"
    [ "$name" = zlib ] || key_text+="|$(declare -f web_cmake)"
    for dep in $deps; do key_text+="|${keys[$dep]}"; done
    key=$(printf '%s' "$key_text" | sha256sum | cut -c 1-16)
    keys[$name]=$key
    stamp="$stamps/$name"
    if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$version $key" ]; then
        summary+=("$(printf '%-11s %-26s %-8s %6s' "$name" "$version" cached -)")
        continue
    fi
    rm -f "$stamp"
    source_dir=$(fetch "$package" "$version")
    fetch_seconds=$(seconds_since "$start")
    build="$build_root/$name"
    rm -rf "$build" && mkdir -p "$build"
    echo "web-libs: building $name $version"
    if ! "build_$name" "$source_dir" "$build" >"$logs/$name.log" 2>&1; then
        tail -n 30 "$logs/$name.log" >&2
        echo "web-libs: $name failed (log: $logs/$name.log)" >&2
        exit 1
    fi
    echo "$version $key" >"$stamp"
    summary+=("$(printf '%-11s %-26s %-8s %6s s (fetch %s s)' "$name" "$version" built \
        "$(seconds_since "$start")" "$fetch_seconds")")
done

echo "web-libs: $WEB_PREFIX ($WEB_JOBS jobs, $(seconds_since "$total_start") s)"
printf '  %s\n' "${summary[@]}"
