#!/usr/bin/env bash
# Runs a command in the program's own Wine prefix, setting the prefix up on
# first use with the dialog font mapped to the installed Japanese font.
#   tools/wine-prefix.sh PREFIX_DIR command [args...]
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
  wineserver --wait
  touch "$prefix/.ketrim-ready"
fi

exec "$@"
