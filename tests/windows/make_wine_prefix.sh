#!/bin/sh
# Makes a fresh Wine prefix for the Windows build's tests: make_wine_prefix.sh
# PREFIX. 宋体 and 楷体 stand for the Debian faces the Linux build draws with,
# so that both builds draw the same glyphs.
set -eu
prefix=$1
wine=${WINE:-/usr/lib/wine/wine64}
wineserver=${WINESERVER:-/usr/lib/wine/wineserver64}

export WINEPREFIX="$prefix" WINEDEBUG=-all
# Neither the .NET runtime nor the HTML engine: the game needs neither, and
# their installers would stop to ask.
export WINEDLLOVERRIDES="mscoree,mshtml="
rm -rf "$prefix"
"$wine" wineboot -i

fonts="$prefix/vennork-fonts.reg"
printf '%s\r\n' \
  'Windows Registry Editor Version 5.00' \
  '' \
  '[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]' \
  '"宋体"="AR PL UMing CN"' \
  '"楷体"="AR PL UKai CN"' |
  iconv -f UTF-8 -t UTF-16 >"$fonts"
"$wine" regedit /S "$fonts"
"$wineserver" -w
