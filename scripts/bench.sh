#!/usr/bin/env bash
# Builds the benchmarks and prints one table of where the program stands, each figure beside
# its anchor (find, grep, cp, unzip, zlib) measured in the same run. A report, not a test:
# nothing fails on a number. Takes a few minutes, most of it making the 200,000-file tree once
# (QUORVEX_SCAN_TREE=DIR keeps it for later runs).
set -euo pipefail
cd "$(dirname "$0")/.."
QUORVEX_JOBS="${QUORVEX_JOBS:-2}" bash scripts/build.sh >/dev/null
exec python3 scripts/bench_table.py build "$@"
