#!/usr/bin/env bash
# Runs every benchmark program of a release build and prints one table of the FIGURE lines they
# write: figure, floor, Tinct, ratio, goal. Each program measures its figure against its floor in
# the same run, so the ratios hold on any machine; the absolute readings are this machine's.
# Usage: scripts/bench.sh BUILD_DIR
set -euo pipefail
build=${1:-build/release}
out=$(mktemp)
xvfb=""
trap 'rm -f "$out"; [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true' EXIT
# The windowed figures need a display: without one, a virtual one for this run.
if [ -z "${DISPLAY:-}" ]; then
  for n in $(seq 90 120); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || break
  done
  Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp > /dev/null 2>&1 &
  xvfb=$!
  export DISPLAY=":$n"
  for _ in $(seq 50); do
    [ -e "/tmp/.X11-unix/X$n" ] && break
    sleep 0.1
  done
fi
for program in "$build"/bench/*Figure; do
  [ -x "$program" ] || continue
  echo "bench: $(basename "$program")" >&2
  "$program" --benchmark_min_time=0.01 > "$program.log" 2>&1 || { cat "$program.log" >&2; exit 1; }
  grep '^FIGURE' "$program.log" >> "$out" || true
done
echo "Machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//'), $(date -u +%Y-%m-%d)"
echo
echo "| figure | floor | floor reading | Tinct | ratio | goal | |"
echo "|---|---|---|---|---|---|---|"
cut -f2- "$out" | awk -F'\t' '{ printf "| %s | %s | %s | %s | %s | %s | %s |\n", $1, $2, $3, $4, $5, $6, $7 }'
if grep -q 'NOT met' "$out"; then
  exit 1
fi
