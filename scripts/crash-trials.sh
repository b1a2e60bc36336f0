#!/usr/bin/env bash
# Kills the game with SIGKILL at random moments, TRIALS times (default 1000), and checks after each
# kill that the store opens and keeps what the screen showed (tests/crash/CrashTrial.h). The trials
# run as JOBS chains side by side (default 3), each on data folders of its own, from seeds SEED,
# SEED+1, ... (default: from the clock; the summary names them, so a chain can be run again).
# Usage: TRIALS=N JOBS=J SEED=S scripts/crash-trials.sh BUILD_DIR
set -euo pipefail
build=${1:-build/release}
trials=${TRIALS:-1000}
jobs=${JOBS:-3}
seed=${SEED:-$(date +%s)}
program="$build/tests/test_crash"
[ -x "$program" ] || { echo "crash-trials: no $program; build its test_crash target first" >&2; exit 2; }
(( jobs > trials )) && jobs=$trials
(( jobs < 1 )) && jobs=1
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
pids=()
for ((j = 0; j < jobs; ++j)); do
  # The trials shared out as evenly as they go.
  count=$(( trials / jobs + (j < trials % jobs ? 1 : 0) ))
  TINCT_CRASH_TRIALS=$count TINCT_CRASH_SEED=$((seed + j)) \
    "$program" --gtest_filter='CrashTrials.*' --gtest_brief=1 > "$logs/chain$j.log" 2>&1 &
  pids+=($!)
done
status=0
for ((j = 0; j < jobs; ++j)); do
  chain=0
  wait "${pids[$j]}" || chain=1
  grep -h '^crash trials:' "$logs/chain$j.log" || true
  if (( chain != 0 )); then
    status=1
    # Each fault under the trial it came from; else (no summary) how the chain ended.
    grep -h '^trial\|FAULT' "$logs/chain$j.log" | grep -B1 'FAULT' || tail -n 20 "$logs/chain$j.log"
  fi
done
if (( status == 0 )); then
  echo "crash-trials: $trials trials in $jobs chains from seed $seed: no fault"
else
  echo "crash-trials: faults found (seeds $seed to $((seed + jobs - 1)))"
fi
exit $status
