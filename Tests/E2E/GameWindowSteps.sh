# Sourced by whole-program tests that drive the game's window with xdotool. The test sets $work (the game's output
# goes to $work/out.log) and defines fail MESSAGE; this defines:
#   wait_for SECONDS COMMAND...   polls until the command succeeds
#   let_frames_pass               waits until the game has drawn frames since the last step
#   find_game_window              sets $window to the game's window
wait_for() {
  local seconds=$1; shift
  for _ in $(seq $((seconds * 5))); do "$@" && return 0; sleep 0.2; done
  return 1
}
# Software GL under a loaded machine draws a frame in seconds: input is sent only after the game has drawn frames
# since the last step, as its periodic frame line shows.
frame_lines() { grep -c "^\[LogRender\] Display: Frame " "$work/out.log"; }
frames_since() { [ "$(frame_lines)" -ge $(( $1 + 2 )) ]; }
let_frames_pass() { local start; start=$(frame_lines); wait_for 120 frames_since "$start" || fail "the game drew no frames"; }
window=""
find_game_window() { window=$(xdotool search --name "^Vastrel$" 2>/dev/null | head -n 1); [ -n "$window" ]; }
