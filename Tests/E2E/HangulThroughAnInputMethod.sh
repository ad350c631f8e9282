#!/usr/bin/env bash
# Hangul typed through a Korean input method while the game's environment names no locale (LANG and LC_* unset,
# as under CI and in minimal sessions): in a window on a bare X server with the nabi input method running, the
# frame maker's plaque title gets the keys g k s r m f in Hangul mode, which the input method makes "한글". The
# frame is placed, the space saved, and the slot must hold the title.
#   HangulThroughAnInputMethod.sh BINARY
# Exits 77 (skipped) where Xvfb, xdotool, xprop or nabi is missing.
#
# The keys are plain letters on purpose: `xdotool type 한글` binds each syllable to a spare key code only while it
# types it, and a game drawing a frame or two a second reads the key after it is unbound, whatever the locale.
set -uo pipefail
binary=${1:?binary}
for tool in xdotool xprop xdpyinfo nabi; do command -v $tool >/dev/null || { echo "SKIP: no $tool"; exit 77; }; done
. "$(dirname "$0")/BareXServer.sh"
. "$(dirname "$0")/GameWindowSteps.sh"
work=$(mktemp -d)
start_bare_x_server 1280x720
game=""; input_method=""
trap '[ -n "$game" ] && kill $game 2>/dev/null; [ -n "$input_method" ] && kill $input_method 2>/dev/null; stop_bare_x_server; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; cat "$work/out.log"; exit 1; }
touch "$work/out.log"
mkdir -p "$work/home"

# The input method server has a UTF-8 locale of its own; only the game goes without.
HOME="$work/home" LC_ALL=C.UTF-8 nabi >"$work/nabi.log" 2>&1 & input_method=$!
wait_for 30 sh -c 'xprop -root XIM_SERVERS 2>/dev/null | grep -q "@server=nabi"' || fail "nabi did not start"
no_locale=(-u LANG -u LANGUAGE)
for name in $(env | sed -n 's/^\(LC_[A-Z_]*\)=.*/\1/p'); do no_locale+=(-u "$name"); done
slot="$work/saved/SaveGames/CorvaneSpace_ModernArtMuseum_v2.sav"
env "${no_locale[@]}" XMODIFIERS=@im=nabi HOME="$work/home" timeout --kill-after=10 330 "$binary" ModernArtMuseum -windowed \
  -ResX=1280 -ResY=720 -SavedDir="$work/saved" >"$work/out.log" 2>&1 & game=$!

wait_for 60 find_game_window || fail "no game window"
wait_for 90 grep -q "Map ModernArtMuseum loaded" "$work/out.log" || fail "the museum did not load"
wait_for 30 test -f "$slot" || fail "the default space was not installed"
let_frames_pass
# Where the frame maker's controls lie at 1280x720: the plaque checkbox, then the title box it opens. The pointer
# rests on each for some frames before the click; input sent later is read after the click, in order.
click_at() { xdotool mousemove --window "$window" "$1" "$2"; let_frames_pass; xdotool click --window "$window" 1; }
xdotool key --window "$window" g
let_frames_pass
click_at 493 535
click_at 600 572
# Real key events to the focused window go through the input method; shift+space switches Hangul mode on and off,
# and switching it off commits the last syllable. Frames pass after the switch: keys the game read in the same
# frame as the switch came through as Latin letters.
xdotool windowfocus "$window"; sleep 0.3
xdotool key shift+space
let_frames_pass
xdotool key --delay 150 g k s r m f
let_frames_pass
xdotool key shift+space
# The place button is at the foot of the panel's scrolled content.
xdotool mousemove --window "$window" 640 400; let_frames_pass
for _ in 1 2 3 4 5 6 7 8; do xdotool click --window "$window" 5; done
click_at 749 590
let_frames_pass

before=$(date -r "$slot" +%s%N)
xdotool key --window "$window" ctrl+s
saved() { [ "$(date -r "$slot" +%s%N)" != "$before" ]; }
wait_for 90 saved || fail "Ctrl+S wrote no slot"
sleep 1
python3 - "$slot" <<'PY' || fail "the saved space holds no plaque titled 한글 (the typed keys did not become Hangul)"
import sys
data = open(sys.argv[1], 'rb').read()
title = "한글"
sys.exit(0 if title.encode('utf-8') in data or title.encode('utf-16-le') in data else 1)
PY
echo PASS
