#!/usr/bin/env bash
# Renders a level offscreen at 1280x720 under a time and season preset and judges the picture's brightness.
#   RunLightingShot.sh VASTREL PICTURE_LUMINANCE MAP TIME SEASON [--reference TIME SEASON] -- CHECKS...
# With --reference, a second picture of the same level under that preset pair is rendered first and handed to
# the checks as REFERENCE (for --darker-than REFERENCE LEVELS). CHECKS are PictureLuminance's options.
# Four seconds at 10 frames a second of game time: the eye has adapted to the preset by the last frame.
set -uo pipefail

vastrel="$1"; luminance="$2"; map="$3"; time_preset="$4"; season_preset="$5"; shift 5
reference=()
if [ "${1:-}" = "--reference" ]; then reference=("$2" "$3"); shift 3; fi
[ "${1:-}" = "--" ] && shift

# The CPU rasteriser would take every core per run; the runs go side by side with the rest of the tests.
export LP_NUM_THREADS=2
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# shoot NAME TIME SEASON: the picture in $work/NAME.png, or a failed run.
shoot() {
  local saved="$work/saved-$1"
  mkdir -p "$saved/home"
  HOME="$saved/home" XDG_DATA_HOME="$saved/home/.local/share" XDG_CONFIG_HOME="$saved/home/.config" \
    timeout --kill-after=10 240 "$vastrel" "$map" -Offscreen -ResX=1280 -ResY=720 -FixedFPS=10 -ExitAfterSeconds=4 \
    "-SavedDir=$saved" "-ExecCmds=Corvane.StartTimePreset $2, Corvane.StartSeasonPreset $3" \
    "-EngineScreenshot=$work/$1.png" >"$work/$1.log" 2>&1
  local status=$?
  if [ "$status" -ne 0 ] || [ ! -s "$work/$1.png" ]; then
    cat "$work/$1.log"
    echo "FAIL: the $1 render of $map ended with status $status and no picture" >&2
    exit 1
  fi
}

checks=()
if [ ${#reference[@]} -eq 2 ]; then
  shoot reference "${reference[0]}" "${reference[1]}"
fi
for argument in "$@"; do
  if [ "$argument" = "REFERENCE" ]; then checks+=("$work/reference.png"); else checks+=("$argument"); fi
done
shoot picture "$time_preset" "$season_preset"
"$luminance" "$work/picture.png" "${checks[@]}"
