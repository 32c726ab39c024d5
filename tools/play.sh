#!/usr/bin/env bash
# Sets up, builds and starts the game. It reads its levels from 关卡/ in the
# working directory, so it runs from the repository's top.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target vennork
exec build/vennork
