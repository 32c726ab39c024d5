#!/usr/bin/env bash
# Sets up, builds and runs every test: the plain build, an AddressSanitizer +
# UndefinedBehaviorSanitizer build, a bounded libFuzzer run, the Windows
# build cross-built with mingw-w64, whose tests the plain build runs under Wine,
# and the web build, whose tests run under node and in headless Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh

jobs=$(nproc)
cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVENNORK_WINDOWS_BUILD="$PWD/build-windows" >/dev/null
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DVENNORK_SANITIZE=ON >/dev/null
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVENNORK_FUZZ=ON >/dev/null
# emcc's JavaScript optimiser finds Debian's acorn there, whichever node runs it.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
cmake -S . -B build-web -DCMAKE_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake \
  -DCMAKE_BUILD_TYPE=Release >/dev/null
for dir in build-windows build build-sanitize build-fuzz build-web; do
  cmake --build "$dir" -j "$jobs"
done

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build-fuzz --output-on-failure
ctest --test-dir build-sanitize --output-on-failure -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"
ctest --test-dir build-web --output-on-failure -j "$jobs"
