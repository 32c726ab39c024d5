#!/usr/bin/env bash
# Sets up, builds the site (build-web/site) and serves it on 127.0.0.1,
# printing the address to open, until Ctrl+C. The port is the first
# argument, 8000 unless given.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
# emcc's JavaScript optimiser finds Debian's acorn there, whichever node runs it.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
cmake -S . -B build-web -DCMAKE_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake \
  -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-web -j "$(nproc)" --target site
port=${1:-8000}
echo "Open http://127.0.0.1:$port/ in a browser to play."
exec /usr/bin/python3 -m http.server --bind 127.0.0.1 --directory "$(cat build-web/vennork_site)" "$port"
