#!/usr/bin/env bash
# Runs a command in one of the program's own Wine prefixes, setting the prefix
# up on first use.
#   tools/wine-prefix.sh PREFIX_DIR command [args...]
# Set at first use:
#   KETRIM_WINE_DPI    the prefix's display scaling (96 is 100%, 192 is 200%)
#   KETRIM_WINE_PLAIN  1: a prefix as Wine makes it, none of the settings below,
#                      as a user's own prefix would be
#   KETRIM_WINE_DESKTOP  WIDTHxHEIGHT: every window in a virtual desktop of
#                      that size, where Wine draws the title bars itself
# Set at every use:
#   KETRIM_WINE_LOCALE a locale such as ja_JP.UTF-8, made for the prefix in a
#                      folder of its own (LOCPATH) so that the machine's
#                      settings stay as they are: the prefix is made and run
#                      in it, as a player's prefix in that language is
# The set-up maps the dialog font to the installed Japanese font and lets Wine
# find its own fonts (Debian's Wine does not look in its data directory).
set -euo pipefail

prefix=$(realpath -m "$1")
shift
export WINEPREFIX="$prefix" WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# Command-line text reaches Wine as UTF-8.
export LANG=C.UTF-8 LC_ALL=C.UTF-8
if [[ -n "${KETRIM_WINE_LOCALE:-}" ]]; then
  locales="$prefix.locale"
  if [[ ! -d "$locales/$KETRIM_WINE_LOCALE" ]]; then
    mkdir -p "$locales"
    localedef -i "${KETRIM_WINE_LOCALE%%.*}" -f "${KETRIM_WINE_LOCALE#*.}" "$locales/$KETRIM_WINE_LOCALE" || {
      echo "wine-prefix: localedef cannot make $KETRIM_WINE_LOCALE (is the locales package installed?)" >&2
      exit 1
    }
  fi
  export LOCPATH="$locales" LANG="$KETRIM_WINE_LOCALE" LC_ALL="$KETRIM_WINE_LOCALE"
fi

# Bumped whenever the set-up below changes, so that older prefixes are set up again.
setup_version=2
marker="$prefix/.ketrim-ready"
if [[ "$(cat "$marker" 2>/dev/null)" != "$setup_version" ]]; then
  mkdir -p "$prefix"
  wineboot --init
  if [[ "${KETRIM_WINE_PLAIN:-}" != 1 ]]; then
    for face in "ＭＳ Ｐゴシック" "MS PGothic" "ＭＳ ゴシック" "MS Gothic" "MS UI Gothic" "MS Shell Dlg"; do
      wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$face" /t REG_SZ /d "IPAPGothic" /f >/dev/null
    done
    wine reg add 'HKCU\Software\Wine\Fonts' /v Path /t REG_SZ /d 'Z:\usr\share\wine\fonts' /f >/dev/null
  fi
  if [[ -n "${KETRIM_WINE_DESKTOP:-}" ]]; then
    wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /t REG_SZ /d Default /f >/dev/null
    wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /t REG_SZ /d "$KETRIM_WINE_DESKTOP" /f >/dev/null
  fi
  if [[ -n "${KETRIM_WINE_DPI:-}" ]]; then
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$KETRIM_WINE_DPI" /f >/dev/null
    wine reg add 'HKCC\Software\Fonts' /v LogPixels /t REG_DWORD /d "$KETRIM_WINE_DPI" /f >/dev/null
  fi
  wineserver --wait
  echo "$setup_version" >"$marker"
fi

exec "$@"
