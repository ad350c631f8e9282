#!/usr/bin/env bash
# Full screen on a bare X server (no window manager to honour the request): the window must cover the 1600x900
# screen and the log must name the size it really has, not the 1280x720 asked for.
#   FullScreenWithoutWindowManager.sh BINARY
# Exits 77 (skipped) where no Xvfb or xwininfo is installed.
set -uo pipefail
binary=${1:?binary}
command -v Xvfb >/dev/null && command -v xwininfo >/dev/null || { echo "SKIP: no Xvfb or xwininfo"; exit 77; }
work=$(mktemp -d)
display=""
for n in $(seq 150 199); do [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { display=":$n"; break; }; done
[ -n "$display" ] || { echo "SKIP: no free X display"; exit 77; }
Xvfb "$display" -screen 0 1600x900x24 >/dev/null 2>&1 & xvfb=$!
trap 'kill $xvfb 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 50); do DISPLAY=$display xwininfo -root >/dev/null 2>&1 && break; sleep 0.1; done
mkdir -p "$work/home"
HOME="$work/home" DISPLAY=$display timeout --kill-after=10 120 "$binary" ModernArtMuseum -ResX=1280 -ResY=720 -SavedDir="$work/saved" \
  -ExitAfterSeconds=6 >"$work/out.log" 2>&1 & game=$!
geometry=""
for _ in $(seq 100); do
  geometry=$(DISPLAY=$display xwininfo -root -tree 2>/dev/null | grep '"Vastrel"' | grep -Eo '[0-9]+x[0-9]+\+[0-9]+\+[0-9]+' | head -n 1)
  [ -n "$geometry" ] && break
  sleep 0.1
done
wait $game; status=$?
cat "$work/out.log"
[ "$status" -eq 0 ] || { echo "FAIL: exit status $status"; exit 1; }
[ "$geometry" = "1600x900+0+0" ] || { echo "FAIL: the window is ${geometry:-missing}, not 1600x900+0+0"; exit 1; }
grep -q "Window 1600x900 (full screen)" "$work/out.log" || { echo "FAIL: the log does not give the real size"; exit 1; }
echo PASS
