#!/usr/bin/env bash
# A long headless run: the built-in player plays LEVELS levels, making a wrong dip one time in five,
# on a fresh data folder, and says at each level's start what the engine and the heap hold
# (--level-lines). It fails when the game stops before the end, or when a level starts with other
# counts of scene objects, timed calls, routines or tweens than the first one (the game says so
# and exits 1). With `memory`, it also fails when the live heap or the peak resident memory after
# the last level is more than 1 MB above its reading after level 100 (a release build: under
# AddressSanitizer the allocator's figures are not the game's).
# Usage: scripts/endurance.sh BUILD_DIR LEVELS [memory]
set -euo pipefail
build=${1:?usage: scripts/endurance.sh BUILD_DIR LEVELS [memory]}
levels=${2:?usage: scripts/endurance.sh BUILD_DIR LEVELS [memory]}
check=${3:-}
seed=${ENDURANCE_SEED:-1}
data=$(mktemp -d)
out="$build/endurance.log"
trap 'rm -rf "$data"' EXIT

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
echo "endurance: $levels levels, seed $seed, output in $out" >&2
start=$(date +%s)
status=0
"$build/app/tinct" --headless --autoplay "$levels" --mistakes 0.2 --seed "$seed" --level-lines \
  --data-dir "$data" > "$out" 2>&1 || status=$?
seconds=$(($(date +%s) - start))
if [ "$status" -ne 0 ]; then
  grep -E 'not solved|level lines:|told to stop|ERROR|runtime error' "$out" >&2 || tail -n 20 "$out" >&2
  echo "endurance: FAILED (exit $status) after $seconds s" >&2
  exit 1
fi
starts=$(grep -c ' starts: ' "$out" || true)
if [ "$starts" -ne $((levels + 1)) ]; then
  echo "endurance: FAILED: $starts level starts for $levels levels" >&2
  exit 1
fi
echo "endurance: $levels levels in $seconds s, every level started with the same counts"
[ "$check" = memory ] || exit 0
if [ "$levels" -lt 100 ]; then
  echo "endurance: the memory check needs at least 100 levels" >&2
  exit 1
fi
# "level L starts: objects O, timers T, routines R, tweens W, heap H, peak rss P": the start
# after level 100 (the 101st) and after the last.
grep ' starts: ' "$out" | sed -n "101p;\$p" | tr -d , | awk '
  { heap[NR] = $(NF - 3); rss[NR] = $NF }
  END {
    limit = 1000000
    dh = heap[2] - heap[1]; dr = rss[2] - rss[1]
    printf "endurance: live heap %d bytes after level 100, %d after the last (%+d)\n", heap[1], heap[2], dh
    printf "endurance: peak resident %d bytes after level 100, %d after the last (%+d)\n", rss[1], rss[2], dr
    if (dh > limit || dr > limit) { print "endurance: FAILED: more than 1 MB of growth"; exit 1 }
  }'
