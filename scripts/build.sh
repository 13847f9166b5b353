#!/usr/bin/env bash
# Configures and builds into build/, or with --sanitize into build-asan/: the core, its tests and
# the CLI under ASan and UBSan, built with clang together with the libFuzzer targets (one
# sanitizer build serves the sanitizer tests and scripts/fuzz.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
dir=build
args=(-G Ninja)
if [[ "${1:-}" == "--sanitize" ]]; then
  dir=build-asan
  # The build type names no flags of its own: the fuzz option sets them.
  args+=(-DQUORVEX_SANITIZE=ON -DQUORVEX_FUZZ=ON -DQUORVEX_CORE_ONLY=ON -DCMAKE_BUILD_TYPE=Fuzz
    -DCMAKE_CXX_COMPILER=clang++)
  # a folder configured for another compiler (an older checkout's gcc build) starts afresh
  if [[ -f $dir/CMakeCache.txt ]] && ! grep -q '^CMAKE_CXX_COMPILER:[A-Z]*=.*clang' "$dir/CMakeCache.txt"; then
    rm -rf "$dir"
  fi
fi
# several checkouts of the tree share one compiler cache
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
cmake -S . -B "$dir" "${args[@]}" >/dev/null
cmake --build "$dir" -j"${QUORVEX_JOBS:-2}"
