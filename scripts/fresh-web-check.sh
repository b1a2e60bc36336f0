#!/usr/bin/env bash
# Builds and tests the page on a fresh Debian 12, as a new developer's machine would: a minimal
# root file system made by debootstrap, with /proc, /dev, its own /dev/shm and /sys mounted (apt,
# Emscripten's node and Chromium need them), a clean copy of the tree's committed HEAD (git
# archive: no build output, no node_modules, nothing uncommitted), and in it, as its root user,
#   scripts/deps.sh web      every package from the archive: compilers, CMake, Ninja, Emscripten,
#                            Node.js and npm, Chromium, and the deb-src entry for the libraries
#   scripts/web-libs.sh      the libraries from Debian's source packages
#   make web                 the page
#   make web-test            the page in headless Chromium (as root, so with --no-sandbox)
# and prints how long each step took. The archive is the one this machine's apt already uses for
# bookworm's main.
#   scripts/fresh-web-check.sh   (as root; WEB_JOBS, default at most 6, the build's jobs).
# The root stays in build/fresh-web/root until the next run; debootstrap's downloads stay in
# build/fresh-web/cache and apt's in build/fresh-web/apt-archives, so a second run downloads
# nothing (it still installs everything). Each step's output is in build/fresh-web/*.log.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd -P)
tree=$(cd "$here/.." && pwd -P)
fresh_name=fresh-web-check
fresh_work=$tree/build/fresh-web
. "$here/fresh-root.sh"

jobs=${WEB_JOBS:-$(n=$(nproc) && [ "$n" -gt 6 ] && n=6; echo "$n")}
commit=$(git -C "$tree" rev-parse --short HEAD) || fail "$tree is not a git checkout"
[ -z "$(git -C "$tree" status --porcelain --untracked-files=no)" ] ||
  say "the tree has uncommitted changes: only its HEAD ($commit) is checked"

timings=()
step_start=0
begin() { step_start=$(date +%s); }
took() { timings+=("$(printf '%-34s %5d s' "$1" $(($(date +%s) - step_start)))"); }
started=$(date +%s)

begin
fresh_make_root
took debootstrap
fresh_mount devices
mkdir -p "$fresh_work/apt-archives"
mount --bind "$fresh_work/apt-archives" "$root/var/cache/apt/archives"

src=/src/tinct
mkdir -p "$root$src"
git -C "$tree" archive --format=tar HEAD | tar -x -C "$root$src"
say "HEAD ($commit) in $src of the root"

# One step in the root, its output in its log; on failure its end is shown.
run() {
  local log=$fresh_work/$1.log
  shift
  say "$*"
  begin
  fresh_run in_root sh -c "cd $src && $*" >"$log" 2>&1 ||
    { tail -n 40 "$log"; fail "$* failed in the fresh root (log: $log)"; }
  took "$*"
}

run deps scripts/deps.sh web
run web-libs "WEB_JOBS=$jobs scripts/web-libs.sh"
run web "make web WEB_JOBS=$jobs"
run web-test make web-test

sed -n '/^web-libs: /,$p' "$fresh_work/web-libs.log"
grep -E '^(ok|FAIL) ' "$fresh_work/web-test.log" | sed 's/^/  /'
say "times (commit $commit, $jobs jobs, $(nproc) cores)"
printf '  %s\n' "${timings[@]}"
say "passed in $(($(date +%s) - started)) s"
