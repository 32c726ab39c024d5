#!/usr/bin/env bash
# Installs what building, playing and testing Vennork need, from Debian 12's
# packages. Quick when everything is already there.
set -euo pipefail

packages=(
  "cmake             builds the game, its tests and tools"
  "g++               compiles the game"
  "make              runs the build CMake writes"
  "clang             builds the libFuzzer target"
  "libclang-rt-14-dev  libFuzzer and the sanitizer runtimes for clang"
  "clang-format      the test that the C++ sources keep .clang-format's style"
  "pkg-config        finds SDL2 and the X11 libraries"
  "libsdl2-dev       the window, its events and the screen surface"
  "libsdl2-image-dev decodes the pictures"
  "libjpeg62-turbo-dev  decodes the JPEG pictures straight into the kit's pixels"
  "libsdl2-ttf-dev   draws the texts"
  "libfontconfig-dev finds the faces for the texts"
  "libx11-dev        the single-instance check and the window title"
  "libxtst-dev       end-to-end tests press the mouse through XTest"
  "libgtest-dev      the unit and end-to-end tests"
  "libgmock-dev      GoogleTest's matchers"
  "libbenchmark-dev  the benchmarks"
  "xvfb              the X server the end-to-end tests run the game in"
  "openbox           a window manager for the end-to-end tests of a framed, focused window"
  "dbus-x11          dbus-launch, with which libdbus starts a bus where none runs: the test of a start without one"
  "fonts-arphic-uming  a Song-style face standing in for 宋体"
  "fonts-arphic-ukai   a Kai-style face standing in for 楷体"
  "libpng-dev        the window icon test and the README's screenshots read and write PNG"
  "dpkg-dev          dpkg-shlibdeps, from which the Debian package takes its dependencies"
  "file              CPack finds the executables to ask dpkg-shlibdeps about"
  "desktop-file-utils  the package test validates the desktop entry"
  "appstream         the package test validates the AppStream metainfo"
  "lintian           checks the Debian package: lintian build/package-test/*.deb"
  "g++-mingw-w64-x86-64  cross-builds the Windows game (build-windows)"
  "wine64            runs the Windows build's tests"
  "locales           the English and Chinese locales the Windows tests' Wine prefixes run in"
  "googletest        GoogleTest's sources, cross-built for the Windows and web builds' tests"
  "nsis              makensis, with which CPack builds the Windows installer"
  "emscripten        compiles the game for the web (build-web)"
  "chromium          the headless browser the web build's tests play the page in"
  "chromium-driver   WebDriver for that browser: the web tests' real pointer and touch input"
  "python3-selenium  the web tests' WebDriver client"
  "firefox-esr       the second browser engine the web build's tests play the page in"
  "webkit2gtk-driver WebKitWebDriver and its MiniBrowser: the third engine, WebKit"
  "python3           makes the release's archives (tools/release_packages.py); the web and packaging tests"
  "git               the release's time is the last commit's"
)

# The web tests' npm packages (puppeteer-core, which drives Firefox), as
# the committed lock file pins them, unless installed from it already.
install_npm_packages() {
  local folder
  folder="$(dirname "$0")/../tests/web"
  cmp -s "$folder/package-lock.json" "$folder/node_modules/.installed-lock.json" && return
  (cd "$folder" && npm ci --no-audit --no-fund --loglevel=error &&
    cp package-lock.json node_modules/.installed-lock.json)
}

missing=()
# npm comes with Node.js where that is not Debian's own.
command -v npm >/dev/null || missing+=(npm)
for entry in "${packages[@]}"; do
  name=${entry%% *}
  if [ "$(dpkg-query -W -f='${Status}' "$name" 2>/dev/null)" != "install ok installed" ]; then
    missing+=("$name")
  fi
done

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The Windows tests run Wine in an English (code page 1252) and a Chinese
# (936) locale, compiled from the locales package's own data.
for locale in en_US zh_CN; do
  if ! locale -a | grep -qx "$locale.utf8"; then
    echo "Generating the locale $locale.UTF-8"
    $sudo localedef -i "$locale" -f UTF-8 "$locale.UTF-8"
  fi
done

install_npm_packages
