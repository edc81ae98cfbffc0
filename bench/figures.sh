#!/usr/bin/env bash
# Runs the benchmarks the game's speed and memory figures come from, each
# program between two readings of the machine's load (the machine may be
# shared: read the medians, and the load beside them):
#   bench/figures.sh [BUILD]      default: build/
# bench_level (the level's frames, headless, with and without the player bot)
# five times over and bench_level_window (frames per second in the window,
# under its own Xvfb) three times over, printing the medians of the
# repetitions; then bench_app (the built program's starts, a whole playthrough,
# the twenty-playthrough memory soak, which prints its samples), whose cases
# give their own minimum and median. Takes about six minutes.
set -euo pipefail
cd "$(dirname "$0")/.."
bin="${1:-build}/bin"
for program in bench_level bench_level_window bench_app; do
  [[ -x "$bin/$program" ]] || { echo "bench/figures.sh: $bin/$program is not built" >&2; exit 2; }
done

load() { echo "-- load: $(uptime | sed 's/.*load average: //')"; }

medians() {
  local program=$1 repetitions=$2
  echo "== $program, median of $repetitions repetitions"
  load
  "$bin/$program" --benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true 2>/dev/null |
    grep -E '^BM_.*(_median |ERROR OCCURRED)' || { echo "bench/figures.sh: $program failed" >&2; exit 1; }
  load
}

medians bench_level 5
medians bench_level_window 3
echo "== bench_app"
load
"$bin/bench_app" 2>/dev/null | grep -E '^(BM_|playthrough )'
load
