#!/usr/bin/env bash
# Runs the fuzz targets one after another, each in one process: bash fuzz/run.sh [SECONDS] [BUILD]
# Words a target's inputs are made of come from fuzz/<target>.dict. New inputs go to
# BUILD/fuzz-corpus/<target>, crashes to BUILD/fuzz-crashes/; a crashing input belongs in
# tests/fixtures/fuzz/<target>/ once its fault is fixed.
set -euo pipefail
seconds=${1:-60}
build=${2:-build/fuzz}
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
mkdir -p "$build/fuzz-crashes"
for target in fish_table localized sheet_plist skeleton particle script; do
  mkdir -p "$build/fuzz-corpus/$target"
  echo "== $target"
  dict=()
  [ -f "fuzz/$target.dict" ] && dict=(-dict="fuzz/$target.dict")
  "$build/${target}_fuzz" "${dict[@]}" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$build/fuzz-crashes/$target-" \
    "$build/fuzz-corpus/$target" "tests/fixtures/fuzz/$target" 2>&1 |
    grep -E "INITED|DONE|ERROR|SUMMARY|runtime error|broken promise|stat::|Test unit" ||
    echo "$target: a fault was found, see $build/fuzz-crashes/"
done
