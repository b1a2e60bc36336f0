#!/usr/bin/env bash
# Installs every Debian 12 package that building, testing and playing Tinct needs.
# Safe to run again: it only installs what is missing, and runs apt-get update at most once.
#
# scripts/deps.sh [fuzz|bench|web]: the extra packages of make fuzz, make bench or the web build.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev libpng-dev libjpeg62-turbo-dev
  libcurl4-openssl-dev libsqlite3-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
  fonts-dejavu-core clang-format
  desktop-file-utils appstream man-db
  # The Java VM the Android bridge's tests run against: javac, jni.h and libjvm.
  default-jdk-headless
)

# make fuzz also needs clang and its libFuzzer runtime.
if [ "${1:-}" = "fuzz" ]; then
  packages+=(clang libclang-rt-14-dev)
fi

# make package also checks the package with lintian.
if [ "${1:-}" = "package" ]; then
  packages+=(lintian)
fi

# make fresh-install-check also makes a Debian 12 root file system to install the package in.
if [ "${1:-}" = "fresh-install" ]; then
  packages+=(debootstrap)
fi

# make bench also opens windows, on a virtual display when there is no real one.
if [ "${1:-}" = "bench" ]; then
  packages+=(xvfb)
fi

# The web build: Emscripten compiles, Chromium runs the page headless; the libraries are built
# from Debian's own source packages (apt-get source needs dpkg-dev to unpack them).
if [ "${1:-}" = "web" ]; then
  packages+=(emscripten chromium dpkg-dev xz-utils)
  # The browser tests' DevTools client comes from the npm registry: npm, unless a Node.js of the
  # machine's own brings it, and the certificates its https needs.
  packages+=(ca-certificates)
  command -v npm >/dev/null || packages+=(npm)
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi

# apt-get source reads the deb-src entries. Where the machine has none, one is added in a file of
# its own, with the addresses, suites and components of the machine's Debian entry as they are.
sources_file=/etc/apt/sources.list.d/tinct-sources
debian_sources=/etc/apt/sources.list.d/debian.sources
update_for_sources=0

has_deb_src() {
  [ -n "$(apt-get indextargets --no-release-info 'Created-By: Sources' --format '$(FILENAME)')" ]
}

has_sources_lists() {
  [ -n "$(apt-get indextargets 'Created-By: Sources' --format '$(FILENAME)')" ]
}

# Each deb822 stanza that fetches packages, again as one that fetches their sources.
deb_src_from_deb822() {
  awk '
    function flush() {
      if (is_deb && enabled && uris != "") {
        printf "Types: deb-src\nURIs: %s\nSuites: %s\nComponents: %s\n", uris, suites, components
        if (signed != "") printf "Signed-By: %s\n", signed
        printf "\n"
      }
      is_deb = 0; enabled = 1; uris = suites = components = signed = last = ""
    }
    function value() { sub(/^[^:]*:[ \t]*/, ""); return $0 }
    BEGIN { enabled = 1 }
    /^[ \t]*$/ { flush(); next }
    /^#/ { next }
    /^[ \t]/ { if (last == "signed-by") signed = signed "\n" $0; next }
    { last = tolower($1); sub(/:$/, "", last) }
    last == "types" { for (i = 2; i <= NF; i++) if ($i == "deb") is_deb = 1; next }
    last == "enabled" { enabled = tolower($2) != "no"; next }
    last == "uris" { uris = value(); next }
    last == "suites" { suites = value(); next }
    last == "components" { components = value(); next }
    last == "signed-by" { signed = value(); next }
    END { flush() }
  ' "$1"
}

# Each one-line "deb" entry of the distribution's own suites (the codename, or one that starts with
# it and a dash), again as "deb-src".
deb_src_from_list() {
  local codename
  codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
  awk -v codename="$codename" '
    $1 == "deb" {
      rest = $0
      sub(/^deb[ \t]+(\[[^]]*\][ \t]+)?/, "", rest)
      split(rest, field)
      suite = field[2]
      if (codename == "" || suite == codename || index(suite, codename "-") == 1) {
        sub(/^deb/, "deb-src"); print
      }
    }
  ' "$1"
}

if [ "${1:-}" = "web" ] && ! has_deb_src; then
  if [ -f "$debian_sources" ]; then
    entry=$(deb_src_from_deb822 "$debian_sources")
    target="$sources_file.sources"
  elif [ -f /etc/apt/sources.list ]; then
    entry=$(deb_src_from_list /etc/apt/sources.list)
    target="$sources_file.list"
  else
    entry=""
  fi
  if [ -z "$entry" ]; then
    echo "deps: no Debian entry in $debian_sources or /etc/apt/sources.list to take the sources' addresses from" >&2
    exit 1
  fi
  echo "deps: adding the Debian sources' entry $target"
  printf '# Added by Tinct'"'"'s scripts/deps.sh web: apt-get source builds the web libraries.\n%s\n' "$entry" |
    $sudo tee "$target" >/dev/null
  update_for_sources=1
elif [ "${1:-}" = "web" ] && ! has_sources_lists; then
  update_for_sources=1
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ] && [ $update_for_sources -eq 0 ]; then
  exit 0
fi

export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
if [ ${#missing[@]} -gt 0 ]; then
  echo "deps: installing ${missing[*]}"
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
