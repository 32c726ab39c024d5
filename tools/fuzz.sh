#!/usr/bin/env bash
# Builds the libFuzzer targets and runs each for a long while, far beyond the
# minute the test command gives the level reader:
#
#     tools/fuzz.sh [-j JOBS] [-B BUILD_DIR] SECONDS
#
# Each target runs SECONDS with JOBS fuzzing processes side by side (default
# 1), in BUILD_DIR (default build-fuzz). Its corpus stays in
# BUILD_DIR/fuzz-campaign/TARGET/corpus, so a later run goes on from where
# this one stopped; the seeds and the shipped levels are read beside it, never
# written. An input that fails a target is kept under .../TARGET/artifacts/
# and ends the run with a failure.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
  echo "usage: $0 [-j JOBS] [-B BUILD_DIR] SECONDS" >&2
  exit 2
}

jobs=1
build_dir=build-fuzz
while getopts "j:B:" option; do
  case $option in
    j) jobs=$OPTARG ;;
    B) build_dir=$OPTARG ;;
    *) usage ;;
  esac
done
shift $((OPTIND - 1))
[[ $# -eq 1 && $1 =~ ^[1-9][0-9]*$ && $jobs =~ ^[1-9][0-9]*$ ]] || usage
seconds=$1

tools/setup.sh
CC=clang CXX=clang++ cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVENNORK_FUZZ=ON >/dev/null
cmake --build "$build_dir" -j "$(nproc)" --target load_level_fuzz dialog_template_fuzz dialog_template_fuzz_seed

# TARGET SEED_DIR...: runs the target, then says how far it got.
campaign() {
  local target=$1
  shift
  local dir="$build_dir/fuzz-campaign/$target"
  mkdir -p "$dir/corpus" "$dir/artifacts" "$dir/tmp"
  echo "== $target: $seconds s, $jobs job(s), log in $dir/log"
  local status=0
  # Fork mode shares one corpus among the jobs and stops at the first failure.
  # The per-input timeout only catches a reader that hangs.
  TMPDIR="$dir/tmp" "$build_dir/tests/fuzz/$target" -fork="$jobs" -max_total_time="$seconds" \
    -timeout=25 -max_len=2048 -artifact_prefix="$dir/artifacts/" \
    "$dir/corpus" "$@" >"$dir/log" 2>&1 || status=$?
  # The last progress line: total executions, coverage, corpus and failures.
  grep -E '^#[0-9]+: cov:' "$dir/log" | tail -n 1 || true
  if [[ $status -ne 0 ]]; then
    echo "$target failed ($status); see $dir/log, reproducers in $dir/artifacts/" >&2
    return "$status"
  fi
}

failed=0
campaign load_level_fuzz tests/fuzz/seeds 关卡 || failed=1
campaign dialog_template_fuzz "$build_dir/tests/fuzz/dialog_template_seeds" || failed=1
exit $failed
