#!/usr/bin/env bash
# A user's pick through the real desktop file dialog: in a window on a bare X server, open the inventory with I,
# press "파일 추가", type a model's path (Hangul and a blank in it) into the dialog, then Ctrl+S. The saved space
# must name the model, so the pick reached the inventory.
#   GlbThroughTheFileDialog.sh BINARY MODEL
# Exits 77 (skipped) where Xvfb, xdotool or zenity is missing.
set -uo pipefail
binary=${1:?binary}; model=${2:?model}
for tool in xdotool zenity xdpyinfo; do command -v $tool >/dev/null || { echo "SKIP: no $tool"; exit 77; }; done
. "$(dirname "$0")/BareXServer.sh"
. "$(dirname "$0")/GameWindowSteps.sh"
work=$(mktemp -d)
start_bare_x_server 1280x720
game=""
trap '[ -n "$game" ] && kill $game 2>/dev/null; stop_bare_x_server; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; cat "$work/out.log"; exit 1; }

# The model lies in the game's home and is typed from "~/": a path under a crowded folder such as /tmp opens the
# dialog's completion list, which takes the keys typed after it.
mkdir -p "$work/home/내 모델"
picked="$work/home/내 모델/조각 Twist.glb"
cp "$model" "$picked"
slot="$work/saved/SaveGames/CorvaneSpace_ModernArtMuseum_v2.sav"
HOME="$work/home" timeout --kill-after=10 240 "$binary" ModernArtMuseum -windowed -ResX=1280 -ResY=720 \
  -SavedDir="$work/saved" >"$work/out.log" 2>&1 & game=$!

wait_for 60 find_game_window || fail "no game window"
wait_for 90 grep -q "Map ModernArtMuseum loaded" "$work/out.log" || fail "the museum did not load"
wait_for 30 test -f "$slot" || fail "the default space was not installed"
let_frames_pass

xdotool key --window "$window" i
let_frames_pass
dialog=""
find_dialog() { dialog=$(xdotool search --onlyvisible --name "공간에 배치할 GLB 모델 선택" 2>/dev/null | tail -n 1); [ -n "$dialog" ]; }
# The add button sits at the right of the inventory's GLB row at 1280x720. The pointer rests on it for some frames
# before the press, and a press the game did not see (no dialog a minute later) is given once more.
xdotool mousemove --window "$window" 385 180
let_frames_pass
xdotool click --window "$window" 1
wait_for 60 find_dialog || { xdotool click --window "$window" 1; wait_for 60 find_dialog; } ||
  fail "pressing the add button opened no file dialog"
sleep 2
xdotool windowfocus "$dialog"; sleep 0.3
xdotool key ctrl+l; sleep 0.5
xdotool type --delay 30 "~/내 모델/조각 Twist.glb"; sleep 0.5
xdotool key Return
wait_for 30 sh -c '! xdotool search --onlyvisible --name "공간에 배치할 GLB 모델 선택" >/dev/null 2>&1' || fail "the dialog did not close"
let_frames_pass

before=$(date -r "$slot" +%s%N)
xdotool key --window "$window" ctrl+s
saved() { [ "$(date -r "$slot" +%s%N)" != "$before" ]; }
wait_for 90 saved || fail "Ctrl+S wrote no slot"
sleep 1
python3 - "$slot" "$picked" <<'PY' || fail "the saved space does not name the picked model"
import sys
data = open(sys.argv[1], 'rb').read()
path = sys.argv[2]
sys.exit(0 if path.encode('utf-8') in data or path.encode('utf-16-le') in data else 1)
PY
echo PASS
