#!/usr/bin/env bash
# Runs the Vastrel binary once and judges the run.
#   RunVastrel.sh --exit CODE [--output REGEX] [--log REGEX] [--lines N REGEX] [--reject REGEX]
#                 [--file PATH[=REGEX]] [--file-glob GLOB] [--timeout SECONDS] [--no-warnings] -- BINARY ARGS...
# Passes when the exit status is CODE, REGEX (when given) matches the output, each --log REGEX matches the log
# file <saved>/Logs/Vastrel.log, exactly N lines match each --lines
# REGEX, no line matches a --reject REGEX, each --file PATH (relative to the run's saved folder) exists and is
# not empty (and, with =REGEX, its bytes match REGEX), each --file-glob GLOB (relative to the same folder)
# matches at least one file that is not empty,
# and a run that should succeed printed no error line (and, with --no-warnings, no warning line
# either: a level's missing asset is a warning). --output, --log, --lines, --reject and --file may each be repeated.
set -uo pipefail

expected_exit=0
output_patterns=()
log_patterns=()
line_counts=()
line_patterns=()
reject_patterns=()
files=()
file_globs=()
timeout_seconds=120
no_warnings=0
while [ $# -gt 0 ]; do
  case "$1" in
    --exit) expected_exit="$2"; shift 2 ;;
    --output) output_patterns+=("$2"); shift 2 ;;
    --log) log_patterns+=("$2"); shift 2 ;;
    --lines) line_counts+=("$2"); line_patterns+=("$3"); shift 3 ;;
    --reject) reject_patterns+=("$2"); shift 2 ;;
    --file) files+=("$2"); shift 2 ;;
    --file-glob) file_globs+=("$2"); shift 2 ;;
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
for pattern in "${output_patterns[@]}"; do
  if ! grep -Eq -- "$pattern" <<<"$output"; then
    echo "FAIL: output does not match: $pattern" >&2
    exit 1
  fi
done
for pattern in "${log_patterns[@]}"; do
  if ! grep -Eq -- "$pattern" "$saved_dir/Logs/Vastrel.log" 2>/dev/null; then
    echo "FAIL: the log file does not match: $pattern" >&2
    exit 1
  fi
done
for index in "${!line_patterns[@]}"; do
  found=$(grep -Ec -- "${line_patterns[$index]}" <<<"$output")
  if [ "$found" -ne "${line_counts[$index]}" ]; then
    echo "FAIL: $found lines match ${line_patterns[$index]}, expected ${line_counts[$index]}" >&2
    exit 1
  fi
done
for pattern in "${reject_patterns[@]}"; do
  if grep -Eq -- "$pattern" <<<"$output"; then
    echo "FAIL: output matches what it must not: $pattern" >&2
    exit 1
  fi
done
for file_check in "${files[@]}"; do
  file="${file_check%%=*}"
  if [ ! -s "$saved_dir/$file" ]; then
    echo "FAIL: no file $file in the saved folder" >&2
    exit 1
  fi
  if [ "$file" != "$file_check" ] && ! grep -aEq -- "${file_check#*=}" "$saved_dir/$file"; then
    echo "FAIL: $file does not match: ${file_check#*=}" >&2
    exit 1
  fi
done
for glob in "${file_globs[@]}"; do
  found_file=0
  for match in "$saved_dir"/$glob; do
    [ -s "$match" ] && found_file=1
  done
  if [ "$found_file" -eq 0 ]; then
    echo "FAIL: no file matching $glob in the saved folder" >&2
    exit 1
  fi
done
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
