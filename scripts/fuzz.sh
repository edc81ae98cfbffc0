#!/usr/bin/env bash
# Fuzzes the readers of outside files, each target for a given time.
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]     default: 600 s each, every target
#
# With clang (installed by scripts/setup.sh) the targets are built with
# libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer in build-fuzz/;
# FUZZ_ENGINE=driver uses the plain driver in the sanitizer build
# (build-sanitize/) instead, which mutates blindly. New inputs go to
# <build>/fuzz-corpus/<target>, crashes to <build>/fuzz-crashes/<target>; the
# seeds in tests/fuzz/corpus are only read. Ends non-zero when a target crashed.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
shift || true
targets=("$@")
((${#targets[@]})) || targets=(scene_file data_file saved_record remote_config graph_file animator_file)
jobs=${FUZZ_BUILD_JOBS:-6}
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}

engine=${FUZZ_ENGINE:-}
if [[ -z $engine ]]; then
  if command -v clang++ >/dev/null; then engine=libfuzzer; else engine=driver; fi
fi
if [[ $engine == libfuzzer ]]; then
  build=build-fuzz
  cmake -S . -B "$build" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTS_FUZZ=ON -DTS_BUILD_BENCH=OFF >/dev/null
else
  build=build-sanitize
  cmake --preset sanitize >/dev/null
fi
cmake --build "$build" --parallel "$jobs" --target "${targets[@]/#/fuzz_}"

status=0
for target in "${targets[@]}"; do
  work="$build/fuzz-corpus/$target"
  crashes="$build/fuzz-crashes/$target"
  mkdir -p "$work" "$crashes"
  echo "== $target: $seconds s ($engine)"
  log="$build/fuzz-$target.log"
  if [[ $engine == libfuzzer ]]; then
    (cd "$crashes" && "$OLDPWD/$build/bin/fuzz_$target" -max_total_time="$seconds" -print_final_stats=1 \
      -timeout=10 -rss_limit_mb=2048 "$OLDPWD/$work" "$OLDPWD/tests/fuzz/corpus/$target") >"$log" 2>&1 || status=1
    grep -E "stat::number_of_executed_units|stat::peak_rss_mb|SUMMARY|Test unit written" "$log" || true
  else
    (cd "$crashes" && "$OLDPWD/$build/bin/fuzz_$target" -max_total_time="$seconds" \
      "$OLDPWD/tests/fuzz/corpus/$target") >"$log" 2>&1 || status=1
    tail -n 3 "$log"
  fi
done
exit $status
