#!/usr/bin/env bash
# Installs through apt whatever the named goals need and this machine lacks;
# on a machine that has it all it installs nothing.
#   tools/install-deps.sh build|run|test|screenshot|dist|web|web-test ...
set -euo pipefail

# Goals built side by side (make -j) install one at a time: apt takes one.
exec 9>"${TMPDIR:-/tmp}/ketrim-install-deps-$(id -u).lock"
flock 9

packages=()
for goal in "$@"; do
  case "$goal" in
    build) packages+=(cmake make g++ googletest libgtest-dev nlohmann-json3-dev libutf8proc-dev groff-base mandoc zsh shellcheck locales libc-l10n mingw-w64-i686-dev
                      g++-mingw-w64-i686-posix gcc-mingw-w64-i686-posix binutils-mingw-w64-i686) ;;
    run)   packages+=(wine wine32:i386 fonts-wine fonts-ipafont-gothic) ;;
    test)  packages+=(wine wine32:i386 fonts-wine fonts-ipafont-gothic xvfb xauth) ;;
    screenshot) packages+=(imagemagick) ;;
    dist)  packages+=(python3) ;;
    web)   packages+=(emscripten node-acorn python3 esbuild) ;;
    # Node.js and npm for the browser tests' runner, where the machine has none of its own.
    web-test) packages+=(chromium)
              command -v npm >/dev/null || packages+=(nodejs npm) ;;
    *) echo "install-deps: unknown goal '$goal'" >&2; exit 2 ;;
  esac
done

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
echo "Installing: ${missing[*]}"
if [[ " ${missing[*]} " == *":i386 "* ]] && ! dpkg --print-foreign-architectures | grep -qx i386; then
  "${sudo[@]}" dpkg --add-architecture i386
fi
"${sudo[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
