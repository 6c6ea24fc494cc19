#!/usr/bin/env bash
# Runs every benchmark that the build produced and prints their figures.
# Usage: bench/run.sh [BUILD_DIR]
set -euo pipefail
BUILD_DIR="${1:-build}"
found=0
for exe in "$BUILD_DIR"/bench_*; do
  [ -x "$exe" ] || continue
  found=1
  echo "== $(basename "$exe")"
  "$exe" --benchmark_min_time=0.2 2>&1 | grep -v '^\*\*\*'
done
if [ "$found" -eq 0 ]; then
  echo "no benchmarks in $BUILD_DIR (run 'make build' first)" >&2
  exit 1
fi
