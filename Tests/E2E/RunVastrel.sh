#!/usr/bin/env bash
# Runs the Vastrel binary once and judges the run.
#   RunVastrel.sh --exit CODE [--output REGEX] [--timeout SECONDS] [--no-warnings] -- BINARY ARGS...
# Passes when the exit status is CODE, REGEX (when given) matches the output, and a run that should succeed
# printed no error line (and, with --no-warnings, no warning line either: a level's missing asset is a warning).
set -uo pipefail

expected_exit=0
output_pattern=""
timeout_seconds=120
no_warnings=0
while [ $# -gt 0 ]; do
  case "$1" in
    --exit) expected_exit="$2"; shift 2 ;;
    --output) output_pattern="$2"; shift 2 ;;
    --timeout) timeout_seconds="$2"; shift 2 ;;
    --no-warnings) no_warnings=1; shift ;;
    --) shift; break ;;
    *) echo "RunVastrel.sh: unknown option $1" >&2; exit 2 ;;
  esac
done

saved_dir="$(mktemp -d)"
trap 'rm -rf "$saved_dir"' EXIT
# A home of the run's own: nothing of the user's (settings, Desktop, data folders) is read or written.
export HOME="$saved_dir/home" XDG_DATA_HOME="$saved_dir/home/.local/share" XDG_CONFIG_HOME="$saved_dir/home/.config"
mkdir -p "$HOME"
output="$(timeout --kill-after=10 "$timeout_seconds" "$@" "-SavedDir=$saved_dir" 2>&1)"
status=$?
printf '%s\n' "$output"

if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
  echo "FAIL: no exit within ${timeout_seconds} s" >&2
  exit 1
fi
if [ "$status" -ne "$expected_exit" ]; then
  echo "FAIL: exit status $status, expected $expected_exit" >&2
  exit 1
fi
if [ -n "$output_pattern" ] && ! grep -Eq -- "$output_pattern" <<<"$output"; then
  echo "FAIL: output does not match: $output_pattern" >&2
  exit 1
fi
if [ "$expected_exit" -eq 0 ] && grep -Eq '\] (Error|Fatal):' <<<"$output"; then
  echo "FAIL: the run logged an error" >&2
  exit 1
fi
if [ "$no_warnings" -eq 1 ] && grep -Eq '\] Warning:' <<<"$output"; then
  echo "FAIL: the run logged a warning" >&2
  exit 1
fi
if [ "$expected_exit" -eq 0 ] && [ ! -s "$saved_dir/Logs/Vastrel.log" ]; then
  echo "FAIL: no log file in the saved folder" >&2
  exit 1
fi
echo "PASS"
