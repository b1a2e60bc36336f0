#!/usr/bin/env bash
# Runs every benchmark program of a release build and prints one table of the FIGURE lines they
# write: figure, floor, Tinct, ratio, goal. Each program measures its figure against its floor in
# the same run, so the ratios hold on any machine; the absolute readings are this machine's.
# Usage: scripts/bench.sh BUILD_DIR
set -euo pipefail
build=${1:-build/release}
out=$(mktemp)
trap 'rm -f "$out"' EXIT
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
