#!/usr/bin/env bash
# Runs a command in the program's own Wine prefix, setting the prefix up on
# first use with the dialog font mapped to the installed Japanese font.
#   tools/wine-prefix.sh PREFIX_DIR command [args...]
# KETRIM_WINE_DPI, when set at first use, gives the prefix that display scaling
# (96 is 100%, 192 is 200%).
set -euo pipefail

prefix=$(realpath -m "$1")
shift
export WINEPREFIX="$prefix" WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# Command-line text reaches Wine as UTF-8.
export LANG=C.UTF-8 LC_ALL=C.UTF-8

if [[ ! -f "$prefix/.ketrim-ready" ]]; then
  mkdir -p "$prefix"
  wineboot --init
  for face in "ＭＳ Ｐゴシック" "MS PGothic" "ＭＳ ゴシック" "MS Gothic" "MS UI Gothic" "MS Shell Dlg"; do
    wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$face" /t REG_SZ /d "IPAPGothic" /f >/dev/null
  done
  if [[ -n "${KETRIM_WINE_DPI:-}" ]]; then
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$KETRIM_WINE_DPI" /f >/dev/null
    wine reg add 'HKCC\Software\Fonts' /v LogPixels /t REG_DWORD /d "$KETRIM_WINE_DPI" /f >/dev/null
  fi
  wineserver --wait
  touch "$prefix/.ketrim-ready"
fi

exec "$@"
