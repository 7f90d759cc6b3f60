#!/usr/bin/env bash
# Runs a command under an X server of its own, 1280x1024 in 24-bit colour.
#   tools/x-server.sh command [args...]
# The server picks a free display number itself and reports it, so that
# several can start at the same moment (xvfb-run's own search races).
set -euo pipefail

reported=$(mktemp)
trap 'rm -f "$reported"' EXIT
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$reported" 2>/dev/null &
server=$!
for _ in $(seq 100); do
  [[ -s "$reported" ]] && break
  kill -0 "$server" 2>/dev/null || { echo "x-server: Xvfb did not start" >&2; exit 1; }
  sleep 0.1
done
[[ -s "$reported" ]] || { echo "x-server: Xvfb reported no display" >&2; kill "$server"; exit 1; }
export DISPLAY=":$(tr -d '\n' <"$reported")"

status=0
"$@" || status=$?
kill "$server" 2>/dev/null || true
wait "$server" 2>/dev/null || true
exit "$status"
