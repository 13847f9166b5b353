#!/usr/bin/env bash
# Builds the tests of the code that runs on more than one thread (the search and duplicates
# workers with the result lists they read, the user list, the scan's read-ahead) into
# build-tsan/ with ThreadSanitizer, and runs them. Not part of CI: Debian's Qt is not built
# for ThreadSanitizer, so this is a check to run by hand after changing that code.
#
#   bash scripts/tsan.sh
set -euo pipefail
cd "$(dirname "$0")/.."
dir=build-tsan
tests=(core_search core_userlist core_scan)

bash scripts/setup.sh
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
cmake -S . -B "$dir" -G Ninja -DQUORVEX_CORE_ONLY=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS=-fsanitize=thread \
  -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread -DCMAKE_SHARED_LINKER_FLAGS=-fsanitize=thread \
  >/dev/null
cmake --build "$dir" -j"${QUORVEX_JOBS:-2}" --target "${tests[@]}"

export QT_QPA_PLATFORM=offscreen
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/scripts/tsan.supp"
for t in "${tests[@]}"; do
  echo "== $t"
  "$dir/tests/$t" --gtest_brief=1
done
