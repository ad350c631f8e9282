#!/usr/bin/env bash
# Full screen on a bare X server (no window manager to honour the request): the window must cover the 1600x900
# screen and the log must name the size it really has, not the 1280x720 asked for.
#   FullScreenWithoutWindowManager.sh BINARY
# Exits 77 (skipped) where no Xvfb or xwininfo is installed.
set -uo pipefail
binary=${1:?binary}
command -v xwininfo >/dev/null || { echo "SKIP: no xwininfo"; exit 77; }
. "$(dirname "$0")/BareXServer.sh"
work=$(mktemp -d)
start_bare_x_server 1600x900
trap 'stop_bare_x_server; rm -rf "$work"' EXIT
mkdir -p "$work/home"
HOME="$work/home" timeout --kill-after=10 120 "$binary" ModernArtMuseum -ResX=1280 -ResY=720 -SavedDir="$work/saved" \
  -ExitAfterSeconds=6 >"$work/out.log" 2>&1 & game=$!
geometry=""
for _ in $(seq 100); do
  geometry=$(xwininfo -root -tree 2>/dev/null | grep '"Vastrel"' | grep -Eo '[0-9]+x[0-9]+\+[0-9]+\+[0-9]+' | head -n 1)
  [ -n "$geometry" ] && break
  sleep 0.1
done
wait $game; status=$?
cat "$work/out.log"
[ "$status" -eq 0 ] || { echo "FAIL: exit status $status"; exit 1; }
[ "$geometry" = "1600x900+0+0" ] || { echo "FAIL: the window is ${geometry:-missing}, not 1600x900+0+0"; exit 1; }
grep -q "Window 1600x900 (full screen)" "$work/out.log" || { echo "FAIL: the log does not give the real size"; exit 1; }
echo PASS
