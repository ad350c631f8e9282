#!/usr/bin/env bash
# Runs the program twice through RunVastrel.sh, each in a fresh home, and passes when both runs print the same
# line matching PATTERN: game time and the shared random sequence must repeat whatever the machine does.
#   SameLineTwice.sh RUN_VASTREL PATTERN BINARY ARGS...
set -uo pipefail
run_vastrel="$1"
pattern="$2"
shift 2
lines=()
for run in 1 2; do
  output="$("$run_vastrel" --exit 0 --timeout 120 --output "$pattern" -- "$@")" || { printf '%s\n' "$output"; exit 1; }
  lines+=("$(grep -Em1 -- "$pattern" <<<"$output")")
done
if [ "${lines[0]}" != "${lines[1]}" ]; then
  printf 'FAIL: the two runs differ:\n%s\n%s\n' "${lines[0]}" "${lines[1]}" >&2
  exit 1
fi
printf 'PASS: both runs printed\n%s\n' "${lines[0]}"
