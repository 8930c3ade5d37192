#!/usr/bin/env bash
# Runs the fuzz targets one after another, each in one process: bash fuzz/run.sh [SECONDS] [BUILD]
# Exits 1 when any of them found a fault.
# Inputs may grow to 1 MiB, the largest body the game takes from a server: libFuzzer's default
# of 4096 bytes (or the largest seed) could never nest deep enough to reach a parser's stack.
# Words a target's inputs are made of come from fuzz/<target>.dict. New inputs go to
# BUILD/fuzz-corpus/<target>, crashes to BUILD/fuzz-crashes/; a crashing input belongs in
# tests/fixtures/fuzz/<target>/ once its fault is fixed.
set -euo pipefail
seconds=${1:-60}
build=${2:-build/fuzz}
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
mkdir -p "$build/fuzz-crashes"
failed=()
for target in fish_table localized sheet_plist skeleton particle script promotion; do
  mkdir -p "$build/fuzz-corpus/$target"
  echo "== $target"
  dict=()
  [ -f "fuzz/$target.dict" ] && dict=(-dict="fuzz/$target.dict")
  log="$build/fuzz-$target.log"
  if ! "$build/${target}_fuzz" "${dict[@]}" -max_total_time="$seconds" -max_len=1048576 \
    -print_final_stats=1 \
    -artifact_prefix="$build/fuzz-crashes/$target-" \
    "$build/fuzz-corpus/$target" "tests/fixtures/fuzz/$target" >"$log" 2>&1; then
    failed+=("$target")
  fi
  grep -E "INITED|DONE|ERROR|SUMMARY|runtime error|broken promise|stat::|Test unit" "$log" || true
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: a fault was found by ${failed[*]}; the inputs are in $build/fuzz-crashes/" >&2
  exit 1
fi
