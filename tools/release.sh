#!/usr/bin/env bash
# Makes every download of the game into dist/, from the commit checked out:
#   vennork_VERSION_ARCH.deb          the Debian package
#   vennork-VERSION-win64.zip         the Windows archive
#   vennork-VERSION-win64-setup.exe   the Windows installer
#   vennork-VERSION-web.zip           the site, in one folder
#   SHA256SUMS                        their checksums, for sha256sum -c
# Sets up as the test command does and builds in build-release-linux,
# build-release-windows and build-release-web. dist/ is replaced only once
# everything is made; when a step fails it says which and leaves dist/ as it
# was. The same commit gives the same bytes in any checkout at any time.
#   tools/release.sh [-j JOBS]      (JOBS defaults to the processors' count)
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc)
if [ $# -eq 2 ] && [ "$1" = "-j" ] && [[ "$2" =~ ^[1-9][0-9]*$ ]]; then
  jobs=$2
elif [ $# -ne 0 ]; then
  echo "usage: tools/release.sh [-j JOBS]" >&2
  exit 2
fi

fail() {
  echo "release.sh: $*" >&2
  exit 1
}
# Runs a step, and names it if it fails.
step() {
  local what=$1
  shift
  echo "== $what"
  "$@" || fail "failed $what"
}

commit=$(git rev-parse --short HEAD) || fail "this is not a git checkout"
# The downloads are those of a commit: nothing uncommitted may go into them
# (an untracked level or notice would).
[ -z "$(git status --porcelain)" ] ||
  fail "the checkout has changes that are not committed (git status): commit or stash them first"
# Every tool that writes a time writes the last commit's.
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
export SOURCE_DATE_EPOCH
# emcc's JavaScript optimiser finds Debian's acorn there.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
umask 022

step "setting up" tools/setup.sh
step "configuring the Linux build" cmake -S . -B build-release-linux -DCMAKE_BUILD_TYPE=Release
step "configuring the Windows build" cmake -S . -B build-release-windows -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
step "configuring the web build" cmake -S . -B build-release-web -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
for build in build-release-linux build-release-windows build-release-web; do
  step "building $build" cmake --build "$build" -j "$jobs"
done

made=$(mktemp -d dist.partial.XXXXXX) || fail "cannot make a folder beside dist/"
trap 'rm -rf "$made"' EXIT
for build in build-release-linux build-release-windows build-release-web; do
  step "packaging $build" /usr/bin/python3 tools/release_packages.py "$build" "$made"
done

version=$(sed -n 's/^project(Vennork VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
architecture=$(dpkg --print-architecture)
expected=("vennork_${version}_${architecture}.deb" "vennork-${version}-web.zip"
          "vennork-${version}-win64-setup.exe" "vennork-${version}-win64.zip")
[ -n "$version" ] || fail "no version in CMakeLists.txt's project()"
found=$(cd "$made" && LC_ALL=C ls -A)
[ "$found" = "$(printf '%s\n' "${expected[@]}" | LC_ALL=C sort)" ] ||
  fail "the builds made $(echo $found) instead of ${expected[*]}"
(cd "$made" && sha256sum -- "${expected[@]}" >SHA256SUMS) || fail "failed writing SHA256SUMS"

# Into place: the old dist/ goes only once the new one is whole.
if [ -e dist ]; then
  mv dist "$made.old" || fail "cannot move the old dist/ aside"
fi
mv "$made" dist || fail "cannot move the new downloads into dist/"
rm -rf "$made.old"
trap - EXIT

echo "== dist/, version $version, commit $commit, time $(date -u -d "@$SOURCE_DATE_EPOCH" '+%F %T UTC')"
(cd dist && for name in "${expected[@]}"; do
  printf '%-40s %9d bytes  %s\n' "$name" "$(stat -c %s "$name")" "$(sha256sum <"$name" | cut -d' ' -f1)"
done)
