#!/usr/bin/env bash
# Builds the game in an already configured build directory and starts it from
# the repository's top, where its levels are: tools/start_game.sh BUILD_DIR
set -euo pipefail
if [[ $# -ne 1 ]]; then
  echo "usage: $0 BUILD_DIR" >&2
  exit 2
fi
build_dir=$1
cmake --build "$build_dir" -j "$(nproc)" --target vennork
# The build states where it put the game.
game=$(<"$build_dir/vennork_executable")
cd "$(dirname "$0")/.."
exec "$game"
