#!/usr/bin/env bash
# Builds the fuzz targets into build-asan/ (clang, libFuzzer, ASan and UBSan; the same build as
# the sanitizer tests of scripts/test.sh --sanitize) and runs each
# for SECONDS (default 30), one after another on one core, then prints a table of the targets,
# their runs and findings. Fails when a target found anything: a crash, a sanitizer report, a
# hang (10 s on one input), an allocation above 512 MB or a process above 2 GB.
#
#   bash scripts/fuzz.sh [SECONDS]
#
# The corpus each target grows is kept in build-fuzz/corpus/TARGET between runs; it starts from
# the test fixtures (the seeds are written anew each run). What a target finds lands in
# build-fuzz/findings/TARGET/: fix the reader, then copy the input to
# tests/fixtures/fuzz-regressions/TARGET/ so that the ordinary tests run it from then on.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
build=build-asan
dir=build-fuzz

bash scripts/setup.sh
bash scripts/build.sh --sanitize
mkdir -p "$dir"

# The readers take file names: their scratch files go to memory where it can.
[[ -d /dev/shm && -w /dev/shm ]] && export TMPDIR=/dev/shm
rm -rf "$dir/seeds"
"$build/fuzz/quorvex-fuzz-seeds" tests/fixtures "$dir/seeds"

# The longest input worth trying, per target.
max_len() {
  case "$1" in
  settings) echo 4096 ;;
  description_files) echo 16384 ;;
  archive_list | archive_extract | pe_resources) echo 131072 ;;
  *) echo 65536 ;;
  esac
}

export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
rows=()
failed=0
for exe in "$build"/fuzz/fuzz_*; do
  [[ -f "$exe" && -x "$exe" ]] || continue
  target=${exe##*/fuzz_}
  corpus="$dir/corpus/$target"
  findings="$dir/findings/$target"
  mkdir -p "$corpus" "$findings" "$dir/seeds/$target"
  log="$dir/findings/$target.log"
  status=ok
  stamp=$(mktemp)
  nice "$exe" -max_total_time="$seconds" -rss_limit_mb=2048 -malloc_limit_mb=512 -timeout=10 \
    -max_len="$(max_len "$target")" -print_final_stats=1 -artifact_prefix="$findings/" \
    "$corpus" "$dir/seeds/$target" >"$log" 2>&1 || status=failed
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  found=$(find "$findings" -maxdepth 1 -type f \( -name 'crash-*' -o -name 'timeout-*' \
    -o -name 'oom-*' -o -name 'leak-*' \) -newer "$stamp" | wc -l)
  rm -f "$stamp"
  [[ "$status" == failed || "$found" -gt 0 ]] && failed=1
  rows+=("$(printf '%-18s %8s %10s %9s  %s' "$target" "$seconds" "${runs:-?}" "$found" "$status")")
done
printf '%-18s %8s %10s %9s  %s\n' target seconds runs findings status
printf '%s\n' "${rows[@]}"
if [[ $failed -ne 0 ]]; then
  echo "Fuzzing found problems: see $dir/findings/ (each target's log beside its folder)."
  for log in "$dir"/findings/*.log; do
    grep -q -E 'ERROR: (AddressSanitizer|libFuzzer|LeakSanitizer)|runtime error|SUMMARY' "$log" &&
      { echo "== ${log##*/}"; grep -E -m 8 'ERROR:|runtime error|SUMMARY|Test unit written' "$log"; }
  done
  exit 1
fi
