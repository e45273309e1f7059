#!/usr/bin/env bash
# Builds what needs no window (core, PDF adapter, file writes, the CLI, their
# tests and the libFuzzer targets) with Clang, AddressSanitizer and
# UndefinedBehaviorSanitizer into build-asan/ (Debug), runs those tests, then
# fuzzes each target for FUZZ_SECONDS (default 15) and fails on any finding.
# A finding is left in build-asan/fuzz-findings/; add it to
# fuzz/corpus/<target>/ once fixed, so that it is replayed from then on.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --sanitizers

generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
if [ ! -f build-asan/CMakeCache.txt ]; then
  cmake -S . -B build-asan "${generator[@]}" -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DTALLYFOLD_WINDOW=OFF -DTALLYFOLD_SANITIZE=ON -DTALLYFOLD_FUZZ=ON
fi
cmake --build build-asan --parallel "$(nproc 2>/dev/null || echo 2)"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/fuzz/lsan.supp:print_suppressions=0"
QT_QPA_PLATFORM=offscreen ctest --test-dir build-asan --output-on-failure \
  --parallel "$(nproc 2>/dev/null || echo 2)" "$@"

seconds="${FUZZ_SECONDS:-15}"
findings="build-asan/fuzz-findings"
rm -rf "$findings"
mkdir -p "$findings"
for target in template prefs csv page_extraction amounts page_images balance_check opening_balance sheet_names statement_cells; do
  echo "Fuzzing $target for ${seconds} s"
  work="$(mktemp -d)"
  if ! "build-asan/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$findings/$target-" "$work" "fuzz/corpus/$target" \
      > "$findings/$target.log" 2>&1; then
    tail -n 60 "$findings/$target.log"
    echo "fuzz_$target found a failing input: $(ls "$findings" | grep "^$target-" | head -n 1)" >&2
    rm -rf "$work"
    exit 1
  fi
  grep -E "stat::number_of_executed_units|Done" "$findings/$target.log" | tail -n 2
  rm -rf "$work"
done
echo "Fuzzing found nothing."
